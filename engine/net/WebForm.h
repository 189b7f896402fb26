#pragma once
// The fields of a form to POST, kept in the order they were added: text
// fields, and binary parts (uploads) that carry a file name and a MIME type.
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

class WebForm {
public:
    struct Field {
        std::string name;
        std::vector<uint8_t> data;
        std::string filename;  // binary parts only
        std::string mimeType;  // binary parts only
        bool binary = false;
    };

    void AddField(std::string name, const std::string& value);
    void AddBinary(std::string name, std::vector<uint8_t> bytes, std::string filename = "file.dat",
                   std::string mimeType = "application/octet-stream");

    const std::vector<Field>& fields() const { return fields_; }
    bool HasBinary() const;
    // "name=value&name2=value2" with both sides percent-escaped (spaces as %20).
    std::string UrlEncoded() const;

private:
    std::vector<Field> fields_;
};

}  // namespace dw
