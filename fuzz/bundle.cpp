// A bundle's bytes, as a download hands them over: the archive reader, then the assets in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AssetBundle.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dwfuzz::Engine();
    std::string error;
    auto bundle = dw::AssetBundle::LoadFromMemory(std::vector<uint8_t>(data, data + size), "fuzz", &error);
    if (!bundle) {
        dwfuzz::Tidy();
        return 0;
    }
    bundle->Dependencies();
    for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAsset(name);
    bundle->Unload(true);
    dwfuzz::Tidy();
    return 0;
}
