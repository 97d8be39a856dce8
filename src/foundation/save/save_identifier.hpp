#pragma once
#include <string>
#include <string_view>

namespace SaveFormat {

// A stored value's address: "<file>?encrypt=true&password=<password>&tag=<tag>". Names are
// compared in lower case; encryption is on unless "encrypt" is "false"; a relative file is taken
// inside the data folder. Holds a password, so it is never logged: Describe() leaves it out.
struct SaveIdentifier {
    std::string path;
    bool encrypt = true;
    std::string password;
    std::string tag;

    static SaveIdentifier Parse(std::string_view identifier, std::string_view dataFolder);
    std::string Describe() const { return "\"" + tag + "\" in " + path; }
};

}  // namespace SaveFormat
