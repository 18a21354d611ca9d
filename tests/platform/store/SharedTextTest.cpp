// A text given as the work that makes it is made once, however many threads
// ask for it at the same moment, and every one of them reads the whole text.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/SharedText.h"

namespace octo {
namespace {

TEST(SharedText, IsMadeOnceForReadersOnManyThreads) {
    std::atomic<int> made = 0;
    std::atomic<bool> go = false;
    SharedText text(std::function<std::string()>([&made] {
        ++made;
        return std::string(64 * 1024, 'x') + "end";
    }));
    std::vector<std::string> seen(8);
    std::vector<std::thread> readers;
    for (std::string& out : seen)
        readers.emplace_back([&text, &go, &out] {
            while (!go)
                std::this_thread::yield();
            out = text.Get();
        });
    go = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(made, 1);
    for (const std::string& out : seen)
        EXPECT_TRUE(out == std::string(64 * 1024, 'x') + "end");
    EXPECT_EQ(SharedText(std::string("given")).Get(), "given");
}

} // namespace
} // namespace octo
