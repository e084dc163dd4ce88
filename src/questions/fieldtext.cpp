/*
 * Cleans a free text in a copy, byte for byte, so its length stays the same.
 */
#include "questions/fieldtext.h"

namespace questions {

ui::String AsFieldText(std::string_view text) {
    ui::String r(text);
    for (char& c : r) {
        // Where char is signed, 0x81 would be -127 and miss its case without the cast.
        switch (static_cast<unsigned char>(c)) {
            case '\t':
            case '\r':
            case '\n':
                c = ' ';
                break;
            case 0x81:
            case 0x8D:
            case 0x8F:
            case 0x90:
            case 0x9D:
                c = '?';
                break;
            default:
                break;
        }
    }
    return r;
}

}  // namespace questions
