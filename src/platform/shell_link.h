#pragma once
// Port: the shell's link object (a ".lnk" file that starts a program). The Windows adapter lives in win32/.
#include <memory>
#include <string>

namespace holter::platform {

// One link object, alive for one call. The setters' outcomes are not reported; save() reports whether
// the file was written.
class ShellLink {
public:
    virtual ~ShellLink() = default;
    virtual void SetPath(const std::string& target) = 0;
    virtual void SetArguments(const std::string& arguments) = 0;
    virtual void SetDescription(const std::string& description) = 0;
    virtual void SetWorkingDirectory(const std::string& folder) = 0;
    // Saves the link to `link_path` without making it the object's current file; replaces an existing file.
    [[nodiscard]] virtual bool Save(const std::string& link_path) = 0;
};

class ShellLinks {
public:
    virtual ~ShellLinks() = default;
    // A new link object; throws std::runtime_error with the system's reason when the shell cannot give one.
    virtual std::unique_ptr<ShellLink> Create() = 0;
};

}  // namespace holter::platform
