#pragma once
// Port: one XML document loaded from a file, changed element by element and saved again. Everything
// the document holds besides the elements changed (comments, white space, other elements) is saved as
// it was loaded. The Windows adapter (MSXML's DOM) lives in win32/; native tests use a fake.
#include <optional>
#include <string>

namespace holter::platform {

class XmlDocument {
public:
    virtual ~XmlDocument() = default;

    // Loads the file synchronously. Throws std::runtime_error with a text that names the problem
    // (the parser's reason and position) when the file cannot be read or is not well-formed.
    virtual void load(const std::string& path) = 0;

    // Selects the element at `path` (for example "/ROOT") as the current element; false when there is none.
    virtual bool select_element(const std::string& path) = 0;

    // The typed value, as text, of the current element's first child element named `name` (exact
    // letter case); nothing when there is no such child.
    virtual std::optional<std::string> child_value(const std::string& name) = 0;

    // Sets the typed value of the current element's first child element named `name`; its content
    // becomes exactly `text`. False when there is no such child.
    virtual bool set_child_value(const std::string& name, const std::string& text) = 0;

    // Saves the document to the file. Throws std::runtime_error with the system's reason on failure.
    virtual void save(const std::string& path) = 0;
};

}  // namespace holter::platform
