#include "app/ShownUiJson.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Display.h"
#include "platform/render/ShownUi.h"

namespace octo {

std::string ShownUiJson(Engine& engine) {
    nlohmann::json out = {{"pixelsPerPoint", engine.GetDisplay().PixelsPerPoint()},
                          {"targets", nlohmann::json::array()},
                          {"labels", nlohmann::json::array()}};
    Scene* scene = engine.ActiveScene();
    if (!scene) return out.dump();
    const ShownUi shown = MeasureShownUi(*scene, engine.GetDisplay().Size());
    for (const auto& t : shown.targets)
        out["targets"].push_back(
            {{"name", t.name}, {"x", t.rect.x}, {"y", t.rect.y}, {"w", t.rect.width}, {"h", t.rect.height}});
    for (const auto& l : shown.labels)
        out["labels"].push_back({{"name", l.name}, {"text", l.text}, {"pixels", l.pixels}});
    // Texts come from levels and saves: never let a stray byte break the answer.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace octo
