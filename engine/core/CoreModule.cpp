/*
 * Registers the Transform kind and the resource loaders, and passes bundle-read pumping and reset
 * on to AssetBundle, keeping no state here.
 */
#include "engine/core/Asset.h"
#include "engine/core/AssetBundle.h"
#include "engine/core/BundleArchive.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/CoreModule.h"

namespace dw {

void CoreModule::Register() {
    DW_COMPONENTS(Transform);
    RegisterResourceLoaders();
}
void CoreModule::PumpBundleReads() { AssetBundle::PumpRequests(); }
void CoreModule::Reset() { AssetBundle::ForgetPendingReads(); }

}  // namespace dw
