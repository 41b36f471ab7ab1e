/*
 * Returns a new string on each call from a switch over fixed captions. Unknown kinds fall to the
 * default caption, so no value of typemessage fails.
 */
#include "common/wait_caption.h"

namespace holter::common {

std::string WaitCaption(int typemessage) {
    switch (typemessage) {
        case 2: return "Запись данных ЭКГ";
        case 3: return "Преобразование данных ЭКГ в формат Ордалин";
        case 4: return "";
        default: return "Launching ";
    }
}

}  // namespace holter::common
