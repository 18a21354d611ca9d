/*
 * Tunes the allocator first, then runs the application and returns its result as exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "platform/core/Allocator.h"

int main(int argc, char** argv) {
    octo::TuneAllocator();
    std::vector<std::string> args(argv + 1, argv + argc);
    return octo::RunApplication(args, std::cout, std::cerr);
}
