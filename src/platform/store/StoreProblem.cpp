/*
 * Turns a problem's kind into a short phrase; Failed leaves the switch and gets the general
 * wording at the end.
 */
#include "platform/store/KeyValueStore.h"

namespace octo {

const char* ProblemWords(StoreProblem::Kind kind) {
    switch (kind) {
    case StoreProblem::Kind::DiskFull:
        return "disk full";
    case StoreProblem::Kind::Busy:
        return "store busy";
    case StoreProblem::Kind::ReadOnly:
        return "read-only folder";
    case StoreProblem::Kind::Failed:
        break;
    }
    return "store error";
}

} // namespace octo
