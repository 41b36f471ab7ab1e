/*
 * Makes shortcut files through the shell's COM link object. Create gives a fresh object for each
 * shortcut, the setters fill in its target, arguments, description and working folder, and Save
 * writes it out through the object's IPersistFile interface.
 */
#include "platform/win32/win32_shell_link.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

namespace {

class Win32ShellLink final : public platform::ShellLink {
public:
    Win32ShellLink() {
        HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                          link_.put_void());
        if (SUCCEEDED(result)) result = link_->QueryInterface(IID_IPersistFile, file_.put_void());
        // Either failed step throws, so every object that gets built holds both interfaces. The
        // HRESULT is passed on as the error code.
        if (FAILED(result)) ThrowSystemError("Не удалось создать ярлык", static_cast<DWORD>(result));
    }
    // The setters ignore the returned HRESULT; only Save reports failure.
    void SetPath(const std::string& target) override { link_->SetPath(widen(target).c_str()); }
    void SetArguments(const std::string& arguments) override { link_->SetArguments(widen(arguments).c_str()); }
    void SetDescription(const std::string& description) override {
        link_->SetDescription(widen(description).c_str());
    }
    void SetWorkingDirectory(const std::string& folder) override {
        link_->SetWorkingDirectory(widen(folder).c_str());
    }
    bool Save(const std::string& link_path) override {
        // FALSE leaves the saved file from becoming the object's current file.
        return SUCCEEDED(file_->Save(widen(link_path).c_str(), FALSE));
    }

private:
    ComPtr<IShellLinkW> link_;
    ComPtr<IPersistFile> file_;
};

}  // namespace

std::unique_ptr<platform::ShellLink> Win32ShellLinks::Create() { return std::make_unique<Win32ShellLink>(); }

}  // namespace holter::win32
