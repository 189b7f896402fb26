/*
 * Sends the promotion downloads and turns finished ones into textures or log lines. Document and
 * Picture share Send, which sets priority and kind before the request goes out. The caller awaits
 * the request and then hands it to Read or TextureOf, which both release it, so a request serves
 * one such call.
 */
#include "game/promotion/PromotionRequests.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/UITexture.h"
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
    // The text is built before Release because it reads the request; a download that succeeded but
    // did not decode gives "not a picture:" and the address.
    if (!texture && error) {
        *error = (request.error().empty() ? std::string("not a picture") : request.error()) + ":" + request.url();
    }
    request.Release();
    return texture;
}

void PromotionRequests::ReportFailure(const WebRequest& request) { App::LogWarning(request.error() + ":" + request.url()); }
void PromotionRequests::ReportError(const std::string& error) { App::LogError(error); }

void PromotionRequests::ShowIcon(Component& icon, std::shared_ptr<Texture> texture, int size, Ref<GameObject>& empty,
                                 Ref<GameObject>& loading) {
    if (UITexture* shown = icon.GetComponent<UITexture>()) {
        shown->mainTexture = std::move(texture);
        shown->width = shown->height = size;
    }
    if (BoxCollider2D* box = icon.GetComponent<BoxCollider2D>()) box->setSize({float(size), float(size)});
    // Both markers are the caller's own references: they are destroyed first, then emptied so that
    // the caller holds nothing stale.
    Destroy(empty.get());
    Destroy(loading.get());
    empty.reset();
    loading.reset();
}

}  // namespace dw
