#include "game/promotion/PromotionRequests.h"

#include "engine/render/Texture.h"
#include "game/core/App.h"

namespace dw {
namespace {
std::shared_ptr<WebRequest> Send(const std::string& url, WebRequest::Kind kind) {
    auto request = WebRequest::Get(url);
    request->priority = PromotionRequests::kHighPriority;
    request->kind = kind;
    request->Send();
    return request;
}
}  // namespace

std::shared_ptr<WebRequest> PromotionRequests::Document(const std::string& url) { return Send(url, WebRequest::Kind::Document); }
std::shared_ptr<WebRequest> PromotionRequests::Picture(const std::string& url) { return Send(url, WebRequest::Kind::Picture); }

std::shared_ptr<Texture> PromotionRequests::TextureOf(WebRequest& request, std::string* error) {
    std::shared_ptr<Texture> texture;
    if (request.error().empty()) {
        if (auto image = request.decodeImage()) texture = Texture::FromImage(*image);
    }
    if (!texture && error) {
        *error = (request.error().empty() ? std::string("not a picture") : request.error()) + ":" + request.url();
    }
    request.Release();
    return texture;
}

void PromotionRequests::ReportFailure(const WebRequest& request) { App::LogWarning(request.error() + ":" + request.url()); }
void PromotionRequests::ReportError(const std::string& error) { App::LogError(error); }

}  // namespace dw
