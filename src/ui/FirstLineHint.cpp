/*
 * Polls the game's lines each frame until one has a station, then records that in the store and
 * hides the label.
 */
#include "ui/FirstLineHint.h"

#include "city/GameController.h"
#include "lines/Line.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Text.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

void FirstLineHint::Start() {
    _done = GetEngine().Store().GetInt(DoneKey).value_or(0) != 0;
    if (_done) Hide();
}

void FirstLineHint::LateUpdate() {
    if (_done || !Game || !Game->Started()) return;
    for (const Line* line : Game->Lines()) {
        if (line->Stations.empty()) continue;
        // Set so that later frames return at once and the store is written a single time.
        _done = true;
        GetEngine().Store().SetInt(DoneKey, 1);
        Hide();
        return;
    }
}

void FirstLineHint::Hide() {
    if (Label) Label->GetObject().SetActive(false);
}

} // namespace octo
