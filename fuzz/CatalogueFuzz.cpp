// A translation catalogue, read as the localization service reads it, and every
// translation it takes shown as the interface shows it: templated values filled in,
// then the markup read for drawing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/services/Localization.h"
#include "engine/services/Log.h"
#include "engine/services/PoCatalogue.h"
#include "engine/ui/RichText.h"

using engine::services::Localization;
using engine::services::PoCatalogue;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::services::Log::SetQuiet(true);
    Localization::Instance().SetSelectedLocale("de");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PoCatalogue::Error error;
    const auto catalogue = PoCatalogue::Parse(text, "de.po", &error);
    if (!catalogue) {
        FUZZ_CHECK(error.file == "de.po" && error.line >= 0 && !error.message.empty());
        return 0;
    }
    Localization& localization = Localization::Instance();
    localization.SetTable("de", catalogue->Translations());
    for (const PoCatalogue::Entry& entry : catalogue->Entries()) {
        const std::string shown = localization.GetLocalizedString(entry.msgid, {"12", "03:45"});
        engine::ui::RichText::Parse(shown);
    }
    return 0;
}
