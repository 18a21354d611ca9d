/*
 * Measures the active scene's interface once and writes the result out as a JSON string, with a
 * rectangle for each touch target and the text and size of each label.
 */
#include "app/ShownUiJson.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonDocument.h"
#include "platform/render/Display.h"
#include "platform/render/ShownUi.h"

namespace octo {

std::string ShownUiJson(Engine& engine) {
    JsonDocument doc;
    JsonEdit root = doc.Edit();
    // Lets the reader turn pixels into points: at 2 pixels per point, a target 88 pixels wide is
    // 44 points.
    root["pixelsPerPoint"] = static_cast<double>(engine.GetDisplay().PixelsPerPoint());
    // Both arrays are created up front, so they are present and empty when no scene is active.
    root["targets"].SetEmptyArray();
    root["labels"].SetEmptyArray();
    if (Scene* scene = engine.ActiveScene()) {
        const ShownUi shown = MeasureShownUi(*scene, engine.GetDisplay().Size());
        for (const auto& t : shown.targets) {
            JsonEdit e = root["targets"].Push();
            e["name"] = t.name;
            e["x"] = static_cast<double>(t.rect.x);
            e["y"] = static_cast<double>(t.rect.y);
            e["w"] = static_cast<double>(t.rect.width);
            e["h"] = static_cast<double>(t.rect.height);
        }
        for (const auto& l : shown.labels) {
            JsonEdit e = root["labels"].Push();
            e["name"] = l.name;
            e["text"] = l.text;
            e["pixels"] = static_cast<double>(l.pixels);
        }
    }
    return doc.Dump();
}

} // namespace octo
