#pragma once
// The wait window's caption, chosen by the operation kind its caller sets.
#include <string>

namespace holter::common {

// 2 "Запись данных ЭКГ", 3 "Преобразование данных ЭКГ в формат Ордалин", 4 empty, any other "Launching ".
std::string WaitCaption(int typemessage);

}  // namespace holter::common
