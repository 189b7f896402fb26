#pragma once
// The requests of the promotion code: documents and pictures fetched with
// high priority, documents read into their records and pictures made into
// textures, each failure reported in one log line naming the address.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/JsonRecord.h"
#include "engine/net/WebRequest.h"

namespace dw {

class Component;
class GameObject;
class Texture;

class PromotionRequests {
public:
    // Every promotion request asks the download client for this priority.
    static constexpr int kHighPriority = 10;

    // Sent at once; await the result in a routine.
    static std::shared_ptr<WebRequest> Document(const std::string& url);
    static std::shared_ptr<WebRequest> Picture(const std::string& url);

    // The finished request's text as a T, or nullopt after a warning (request failed) or
    // an error (not a T). The body's bytes go to *bytes on success. Releases the request.
    template <JsonDescribed T> static std::optional<T> Read(WebRequest& request, std::vector<uint8_t>* bytes = nullptr) {
        if (!request.error().empty()) {
            ReportFailure(request);
            request.Release();
            return std::nullopt;
        }
        std::string error;
        std::optional<T> document = JsonRecord::Parse<T>(request.text(), &error, request.url());
        if (document && bytes) *bytes = request.bytes();
        request.Release();
        if (!document) ReportError(error);
        return document;
    }

    // The finished request's picture, or nullptr with the reason in *error. Releases the request.
    static std::shared_ptr<Texture> TextureOf(WebRequest& request, std::string* error);

    // An icon whose picture arrived: the picture on the icon's UITexture and its collider at
    // `size`, the placeholder and the loading marker gone.
    static void ShowIcon(Component& icon, std::shared_ptr<Texture> texture, int size, Ref<GameObject>& empty,
                         Ref<GameObject>& loading);

private:
    static void ReportFailure(const WebRequest& request);
    static void ReportError(const std::string& error);
};

}  // namespace dw
