/*
 * Collects form fields in order and writes them as a URL-encoded body; WebRequest::PostForm uses
 * HasBinary to choose between that body and multipart.
 */
#include "engine/net/WebForm.h"

#include "engine/net/UrlPolicy.h"

namespace dw {

void WebForm::AddField(std::string name, const std::string& value) {
    fields_.push_back({std::move(name), std::vector<uint8_t>(value.begin(), value.end()), {}, {}, false});
}

void WebForm::AddBinary(std::string name, std::vector<uint8_t> bytes, std::string filename, std::string mimeType) {
    fields_.push_back({std::move(name), std::move(bytes), std::move(filename), std::move(mimeType), true});
}

bool WebForm::HasBinary() const {
    for (const auto& f : fields_)
        if (f.binary) return true;
    return false;
}

std::string WebForm::UrlEncoded() const {
    std::string body;
    for (const auto& f : fields_) {
        // Each field adds at least '=', so a non-empty body means a separator is due, even after a
        // field with empty name and value.
        if (!body.empty()) body += '&';
        body += UrlPolicy::Escape(f.name);
        body += '=';
        body += UrlPolicy::Escape(std::string_view(reinterpret_cast<const char*>(f.data.data()), f.data.size()));
    }
    return body;
}

}  // namespace dw
