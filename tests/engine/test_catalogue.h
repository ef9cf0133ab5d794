// A message catalogue built in memory for the tests that rename command words: the binary
// catalogue format is written from a few entries and handed to the toolkit by a loader.
#pragma once

#include <wx/translation.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MemoryCatalogueLoader : public wxTranslationsLoader {
public:
    // Each entry: original (singular and plural joined by a NUL for a plural entry) and
    // translation (forms joined by NULs).
    explicit MemoryCatalogueLoader(std::vector<std::pair<std::string, std::string>> entries)
        : Entries(std::move(entries)) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override {
        const std::string data = Build();
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(data.data(), data.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override {
        wxArrayString languages;
        languages.Add("es");
        return languages;
    }

private:
    std::string Build() const {
        std::vector<std::pair<std::string, std::string>> all = Entries;
        all.insert(all.begin(), {std::string(),
                                 "Content-Type: text/plain; charset=UTF-8\n"
                                 "Plural-Forms: nplurals=2; plural=(n != 1);\n"});
        const uint32_t n = static_cast<uint32_t>(all.size());
        const uint32_t originals = 28, translations = originals + 8 * n;
        uint32_t offset = translations + 8 * n;
        std::string header, strings;
        auto put = [](std::string& out, uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        for (uint32_t v : {0x950412deu, 0u, n, originals, translations, 0u, offset + 0u}) put(header, v);
        std::string originalTable, translationTable;
        for (const auto& e : all) {
            put(originalTable, static_cast<uint32_t>(e.first.size()));
            put(originalTable, offset + static_cast<uint32_t>(strings.size()));
            strings += e.first;
            strings.push_back('\0');
        }
        for (const auto& e : all) {
            put(translationTable, static_cast<uint32_t>(e.second.size()));
            put(translationTable, offset + static_cast<uint32_t>(strings.size()));
            strings += e.second;
            strings.push_back('\0');
        }
        return header + originalTable + translationTable + strings;
    }

    std::vector<std::pair<std::string, std::string>> Entries;
};

// Installs the catalogue as the program's translations for the life of the object.
class ScopedCatalogue {
public:
    explicit ScopedCatalogue(std::vector<std::pair<std::string, std::string>> entries) {
        auto* translations = new wxTranslations;
        translations->SetLoader(new MemoryCatalogueLoader(std::move(entries)));
        translations->SetLanguage("es");
        wxTranslations::Set(translations);
        Loaded = translations->AddCatalog("marbolt");
    }
    ~ScopedCatalogue() { wxTranslations::Set(nullptr); }
    ScopedCatalogue(const ScopedCatalogue&) = delete;
    ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

    bool Loaded = false;
};
