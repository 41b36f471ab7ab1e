#pragma once
// Port: one XML document loaded from a file and changed element by element; its text is handed out
// for the caller to write (the caller encodes it and replaces the file in one step). Everything the
// document holds besides the elements changed (comments, white space, other elements) is in that text
// as it was loaded. The Windows adapter (MSXML's DOM) lives in win32/; native tests use a fake.
#include <optional>
#include <string>

namespace holter::platform {

class XmlDocument {
public:
    virtual ~XmlDocument() = default;

    // Loads the file synchronously. Throws std::runtime_error with a text that names the problem
    // (the parser's reason and position) when the file cannot be read or is not well-formed.
    virtual void Load(const std::string& path) = 0;

    // Selects the element at `path` (for example "/ROOT") as the current element; false when there is none.
    [[nodiscard]] virtual bool SelectElement(const std::string& path) = 0;

    // The typed value, as text, of the current element's first child element named `name` (exact
    // letter case); nothing when there is no such child.
    virtual std::optional<std::string> ChildValue(const std::string& name) = 0;

    // Sets the typed value of the current element's first child element named `name`; its content
    // becomes exactly `text`. False when there is no such child.
    [[nodiscard]] virtual bool SetChildValue(const std::string& name, const std::string& text) = 0;

    // The whole document as text (UTF-8), as the DOM serialises it, its XML declaration included (whose
    // encoding the DOM may leave out: the text is no longer in the file's encoding). Throws
    // std::runtime_error when no document is loaded or the DOM cannot give its text.
    virtual std::string DocumentText() = 0;
};

}  // namespace holter::platform
