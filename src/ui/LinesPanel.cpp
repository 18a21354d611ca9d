/*
 * Builds a row of line buttons from a template and keeps them and the counters up to date from the
 * city's events. Init subscribes first, then replaces the buttons, then shows the given lines;
 * later LinesChanged events go through the same SetLines. Clear requests travel the other way,
 * from each button through the panel's own event.
 */
#include "ui/LinesPanel.h"

#include "city/CityEvents.h"
#include "platform/core/Assert.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/Button.h"
#include "platform/render/UiRect.h"
#include "ui/LineButton.h"
#include "ui/UpgradeLabel.h"

namespace octo {

void LinesPanel::Init(const std::vector<Line*>& lines, int32_t value, CityEvents& events) {
    // A second Init starts over rather than doubling every subscription.
    _clearSubscriptions.clear();
    _linesSubscription =
        events.Lines.LinesChanged.Subscribe([this](const std::vector<Line*>& all) { SetLines(all); });
    _locomotivesSubscription = events.Stock.LocomotivesCountChanged.Subscribe([this](int32_t spare) {
        if (_locomotiveLabel) _locomotiveLabel->SetCount(spare);
    });
    _stationsSubscription = events.Stock.StationsUpgradeCountChanged.Subscribe([this](int32_t stock) {
        if (_stationLabel) _stationLabel->SetCount(stock);
    });
    _carriagesSubscription = events.Stock.CarriagesCountChanged.Subscribe([this](int32_t stock) {
        if (_carriageLabel) _carriageLabel->SetCount(stock);
    });
    _crossingsSubscription = events.Stock.CrossingsCountChanged.Subscribe([this](int32_t stock) {
        if (_crossingLabel) _crossingLabel->SetCount(stock);
    });

    Object& parent = _lineButtonsParent ? *_lineButtonsParent : GetObject();
    for (LineButton* old : _lineButtons)
        GetScene().Destroy(old->GetObject());
    _lineButtons.clear();
    // A negative value gives no buttons.
    const int32_t count = value > 0 ? value : 0;
    for (int32_t i = 0; i < count; ++i) {
        Object& clone = Instantiate(_lineButtonPrefab, parent);
        clone.SetName("line-" + std::to_string(i));
        // Centred on x = 0: four buttons at spacing 100 stand at -150, -50, 50 and 150. The height
        // stays the template's.
        if (UiRect* rect = clone.GetComponent<UiRect>())
            rect->SetAnchoredPosition(
                {(static_cast<float>(i) - static_cast<float>(count - 1) / 2) * _lineButtonSpacing,
                 rect->AnchoredPosition().y});
        LineButton* button = clone.GetComponent<LineButton>();
        if (!OCTO_ASSERT(button, "the line button template carries no line button")) continue;
        if (button->_clearButton) button->_clearButton->GetObject().SetName("clear-" + std::to_string(i));
        // Passed on through the panel, so listeners need not know the buttons, which a new Init
        // replaces.
        _clearSubscriptions.push_back(
            button->ClearButtonClick.Subscribe([this](Line& line) { ClearLineButtonClick.Raise(line); }));
        _lineButtons.push_back(button);
    }
    // Last, since SetLines reaches only buttons already in the list.
    SetLines(lines);
}

// Line i goes to button i. Lines beyond the buttons and null entries are skipped, and a button
// given no line keeps the look it has.
void LinesPanel::SetLines(const std::vector<Line*>& lines) {
    for (size_t i = 0; i < lines.size() && i < _lineButtons.size(); ++i)
        if (lines[i]) _lineButtons[i]->SetLine(*lines[i]);
}

} // namespace octo
