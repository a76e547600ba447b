// The level scene's templates, authored in code: every object the content names by template
// (the four level objects, the pooled effects and pieces, the aiming dot, the terrains).
#pragma once

#include <string>
#include <vector>

#include "content/load.h"
#include "platform/core/engine.h"
#include "pools/object_pool.h"

namespace tira {

// The names BuildLevelTemplates authors, for the content check at load.
const std::vector<std::string>& LevelTemplateNames();

// Builds every template (objects out of play until cloned) and returns them by name. The
// frame animations they use are the content's, which must outlive the scene.
TemplateTable BuildLevelTemplates(Engine& engine, const content::Content& content);

}  // namespace tira
