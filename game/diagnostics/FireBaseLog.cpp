/*
 * Logs scene entry on enable and exit on destroy, so enabling again adds another entry without an
 * exit between.
 */
#include "game/diagnostics/FireBaseLog.h"

#include "engine/core/Scene.h"
#include "game/diagnostics/FireBaseAnalytic.h"

namespace dw {

void FireBaseLog::OnEnable() { FireBaseAnalytic::LogEvent("Enter_" + SceneManager::ActiveSceneName()); }
void FireBaseLog::OnDestroy() { FireBaseAnalytic::LogEvent("Exit_" + SceneManager::ActiveSceneName()); }

}  // namespace dw
