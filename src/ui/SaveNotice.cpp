/*
 * Polls the store's current problem in LateUpdate and mirrors its wording into the label, with an
 * empty text while there is none.
 */
#include "ui/SaveNotice.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/render/Text.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

std::string SaveNotice::Wording(const StoreProblem& problem) {
    return std::string("not saved \u2014 ") + ProblemWords(problem.kind);
}

void SaveNotice::LateUpdate() {
    if (!OCTO_ASSERT(Label, "the save notice has no label")) return;
    std::optional<StoreProblem> problem = GetEngine().Store().Problem();
    std::string wanted = problem ? Wording(*problem) : std::string();
    // Comparing with the last text set means the label is touched only when the wording changes.
    if (wanted == _shown) return;
    _shown = std::move(wanted);
    Label->SetText(_shown);
}

} // namespace octo
