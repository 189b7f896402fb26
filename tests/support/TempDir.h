/*
 * Makes a uniquely named folder under the system's temporary directory when the object is
 * constructed and deletes it when the object is destroyed.
 */
#pragma once
// A temporary folder for a test, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dwtest {

class TempDir {
public:
    explicit TempDir(const std::string& prefix = "dw-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? made : "";
    }
    ~TempDir() {
        // With an error_code, a failed removal lands in ec instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace dwtest
