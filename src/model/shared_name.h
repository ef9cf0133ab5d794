// A short name that many elements carry, such as a text's style: each distinct value is held once
// while any element carries it, and an element keeps only a counted pointer to it, so 100,000
// texts of one style cost one copy of its name.
#pragma once

#include <memory>

#include <wx/string.h>

class SharedName {
public:
    SharedName() = default;
    // Implicit both ways: a shared name stands where a plain string did.
    SharedName(const wxString& value);
    SharedName(const char* value) : SharedName(wxString(value)) {}
    SharedName& operator=(const wxString& value) { return *this = SharedName(value); }
    SharedName& operator=(const char* value) { return *this = SharedName(value); }

    const wxString& Get() const;
    operator const wxString&() const { return Get(); }

    // Equal names share their copy, so comparing the copies' addresses compares the names.
    friend bool operator==(const SharedName& a, const SharedName& b) { return a.value_ == b.value_; }
    friend bool operator!=(const SharedName& a, const SharedName& b) { return a.value_ != b.value_; }
    friend bool operator==(const SharedName& a, const wxString& b) { return a.Get() == b; }
    friend bool operator==(const wxString& a, const SharedName& b) { return a == b.Get(); }
    friend bool operator==(const SharedName& a, const char* b) { return a.Get() == b; }
    friend bool operator==(const char* a, const SharedName& b) { return a == b.Get(); }

private:
    std::shared_ptr<const wxString> value_;  // null for the empty name
};
