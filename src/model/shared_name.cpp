// The table of shared names: a name stays in it while any element holds it.
#include "model/shared_name.h"

#include <mutex>
#include <unordered_map>

#include <wx/hashmap.h>

namespace {

struct NameTable {
    std::mutex lock;
    std::unordered_map<wxString, std::weak_ptr<const wxString>, wxStringHash> names;
};

// Never destroyed: a name let go during the program's exit still finds its table.
NameTable& Table() {
    static NameTable* table = new NameTable;
    return *table;
}

// The last holder of a name takes it out of the table, unless the name was held anew meanwhile.
void LetGo(const wxString* name) {
    NameTable& t = Table();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        const auto it = t.names.find(*name);
        if (it != t.names.end() && it->second.expired()) t.names.erase(it);
    }
    delete name;
}

std::shared_ptr<const wxString> Hold(const wxString& value) {
    NameTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    std::weak_ptr<const wxString>& slot = t.names[value];
    if (std::shared_ptr<const wxString> held = slot.lock()) return held;
    std::shared_ptr<const wxString> held(new wxString(value), LetGo);
    slot = held;
    return held;
}

}  // namespace

SharedName::SharedName(const wxString& value) {
    if (!value.empty()) value_ = Hold(value);
}

const wxString& SharedName::Get() const {
    static const wxString empty;
    return value_ ? *value_ : empty;
}
