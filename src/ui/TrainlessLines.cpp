/*
 * Each LateUpdate works out afresh which of the game's lines lack a train and pushes the answer to
 * the line's sprites, its panel button and the dialog's note. _faded carries over between frames,
 * so a line that gains a train still gets one pass back to full colour.
 */
#include "ui/TrainlessLines.h"

#include <algorithm>

#include "city/GameController.h"
#include "lines/Line.h"
#include "lines/builder/LineBuilder.h"
#include "lines/draw/LineRenderer.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/UiRect.h"
#include "ui/LineButton.h"
#include "ui/LinesPanel.h"

namespace octo {

bool TrainlessLines::Trainless(const Line& line) {
    // Two stations make the first link, so a line with one station or none is not flagged even
    // though it has no train.
    return line.Stations().size() >= 2 && line.Locomotives().empty();
}

bool TrainlessLines::Faded(const Line& line) const {
    return std::find(_faded.begin(), _faded.end(), &line) != _faded.end();
}

void TrainlessLines::LateUpdate() {
    if (!OCTO_ASSERT(Game, "the trainless-line cue was never given the game")) return;
    for (Line* line : Game->Lines()) {
        if (!line) continue;
        const bool trainless = Trainless(*line) && !(Builder && Builder->CurrentLine() == line);
        // Every frame while faded: a redrawn piece comes back in full colour.
        if (trainless || Faded(*line)) Fade(*line, trainless);
        if (Panel)
            for (size_t i = 0; i < Panel->LineButtonCount(); ++i)
                if (LineButton* button = Panel->GetLineButton(i); button && button->GetLine() == line)
                    ShowBadge(*button, trainless);
    }
    if (DialogNote) {
        // The choice button may not exist until the dialog has made it, so the lookup waits for an
        // open dialog and repeats until it finds one.
        if (!LineChoice && Dialog && Dialog->ActiveInHierarchy())
            LineChoice = GetScene().Find("upgrade-Line");
        const bool offered = Dialog && Dialog->ActiveInHierarchy() && LineChoice && LineChoice->ActiveSelf();
        // A count of 4 with a maximum of 4 leaves none to spare and the note may show; 3 of 4
        // clears it.
        const bool none = Game->LocomotivesCount() >= Game->LocomotivesMax();
        DialogNote->SetText(offered && none ? kDialogWording : "");
    }
}

void TrainlessLines::Fade(Line& line, bool faded) {
    if (faded && !Faded(line))
        _faded.push_back(&line);
    else if (!faded)
        std::erase(_faded, &line);
    // _faded is already up to date at this point, so Faded() answers correctly even for a line
    // with no renderer.
    if (!line.Renderer()) return;
    std::vector<SpriteRenderer*> sprites;
    line.Renderer()->GetObject().GetComponentsInChildren(sprites, false);
    for (SpriteRenderer* sprite : sprites) {
        Rgba c = sprite->Color();
        const float alpha = faded ? kFadedAlpha : 1.0f;
        // The alpha is set outright, not multiplied, so the call each frame does not compound:
        // 0.35 stays 0.35. Sprites already at the wanted alpha are left alone.
        if (c.a != alpha) sprite->SetColor(c.WithAlpha(alpha));
    }
}

// The badge is created the first time a button needs it, found by its child name afterwards, and
// from then on only switched on or off.
void TrainlessLines::ShowBadge(LineButton& button, bool shown) {
    Object& obj = button.GetObject();
    Object* badge = obj.FindChild("no-train");
    if (!badge) {
        if (!shown) return;
        // Above the button, over the panel's top edge, where nothing else is.
        badge = &obj.CreateChild("no-train");
        UiRect& rect = badge->AddComponent<UiRect>();
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({0, 6});
        rect.SetSizeDelta({120, 30});
        Text& text = badge->AddComponent<Text>(kBadgeWording, 22, Rgba{0.80f, 0.20f, 0.10f, 1});
        text.SetBold(true);
        text.SetAlignment(TextAlign::Center);
        text.SetRaycastTarget(false);
    }
    if (badge->ActiveSelf() != shown) badge->SetActive(shown);
}

} // namespace octo
