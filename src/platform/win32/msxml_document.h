#pragma once
// The XML document port on Win32: MSXML's version-independent DOMDocument through IXMLDOMDocument2.
// Needs COM initialised on the calling thread.
#include "platform/xml_document.h"

#include <memory>

namespace holter::win32 {

class MsxmlDocument final : public platform::XmlDocument {
public:
    MsxmlDocument();
    ~MsxmlDocument() override;
    // Creates the DOM object (throws with the system's reason when MSXML is not there), then loads
    // synchronously with white space preserved, so that a save writes back comments, indentation and
    // line breaks as they were.
    void Load(const std::string& path) override;
    bool SelectElement(const std::string& path) override;
    std::optional<std::string> ChildValue(const std::string& name) override;
    bool SetChildValue(const std::string& name, const std::string& text) override;
    // The DOM's xml property.
    std::string DocumentText() override;

private:
    struct Objects;
    std::unique_ptr<Objects> objects_;
};

}  // namespace holter::win32
