// The wait window's caption follows the operation kind; unknown kinds read "Launching ".
#include <gtest/gtest.h>

#include "common/wait_caption.h"

TEST(WaitCaption, ChosenByOperationKind) {
    const std::pair<int, const char*> cases[] = {
        {2, "Запись данных ЭКГ"}, {3, "Преобразование данных ЭКГ в формат Ордалин"}, {4, ""},
        {0, "Launching "},       {1, "Launching "},                                  {5, "Launching "},
        {255, "Launching "},
    };
    for (const auto& [kind, caption] : cases) EXPECT_EQ(holter::common::WaitCaption(kind), caption) << kind;
}
