/*
 * Holds the wizard window's fixed Russian texts as compile-time string views, so nothing is built
 * or allocated when they are used. Each page's text is an array whose declared size must equal its
 * number of entries.
 */
#pragma once
// The wizard window's own texts: caption, page texts line by line (each line a paragraph), strip buttons.
#include <array>
#include <string_view>

namespace holter::main::texts {

inline constexpr std::string_view kCaption = "Установка комплекса";

// The size in each array is a count of entries: one entry too many stops compilation, and one too
// few leaves an empty view at the end. An entry of "" is an empty line between paragraphs.
inline constexpr std::array<std::string_view, 6> kMemoStart = {
    "Добро пожаловать в программу установки комплекса ",
    "\"ОРДАЛИН\"!",
    "",
    "Для продолжения установки, нажмите кнопку \"Далее\".",
    "",
    "Для выхода из программы установки нажмите кнопку \"Отмена\".",
};

// Where a sentence runs on into the next entry, the first part ends in a blank, so the words stay
// apart when the parts are joined; keep that blank when rewording a line.
inline constexpr std::array<std::string_view, 2> kMemoInputPath = {
    "Пожалуйста, задайте путь куда устанавливать программную часть ",
    "комплекса \"Ордалин\"",
};

inline constexpr std::array<std::string_view, 14> kMemoInputComponents = {
    " - Если у Вас есть 2-х канальный кабель для регистрации детских ЭКГ, поставьте ",
    "галочку в поле \"Регистрация 2-х канальной ЭКГ\".",
    " - Если у Вас есть универсальный регистратор, поставьте галочку в поле ",
    "\"Универсальный регистратор\".",
    " - Если у Вас установлен монитор АД \"BPLab\", поставьте галочку в поле \"установлен ",
    "монитор АД \"BPLab\"\".",
    "",
    " - Задайте, пожалуйста, тип ЭКГ, который Вы чаще всего будете регистрировать.",
    "",
    " - Нажмите кнопку \"Начать установку\", для того чтобы установить программное ",
    "обеспечение на Ваш компъютер.",
    "",
    "Все настройки можно изменить позже, во время работы с программой ",
    "\"Ордалин\" в меню \"Настройки\".",
};

inline constexpr std::array<std::string_view, 3> kMemoCancel = {
    "Установка комплекса \"Ордалин\" отменена!",
    "",
    "Нажмите кнопку \"Выход\", для выхода из программы установки.",
};

inline constexpr std::array<std::string_view, 11> kMemoChangeFontSize = {
    "В настройках операционной системы Вашего компьютера выбрано использование ",
    "\"мелкого\" размера шрифта.",
    "",
    "Для корректной работы программы \"Ордалин\" требуется использование ",
    "\"крупного\" размера шрифта.",
    "",
    "Рекомендуется произвести изменения. Для этого надо нажать кнопку \"Изменить ",
    "настройки\". В появившемся окне надо ответить \"Да\".",
    "",
    "Если Вы считаете, что установка \"крупного\" размера шрифта Вам не нужна, ",
    "нажмите кнопку \"Выход\".",
};

// The page texts quote these labels by name (the start page names kNext and kCancel, the cancel
// page kExit, the components page kInstall, the font page kChangeFont), so a changed label needs
// the quoted name changed too.
inline constexpr std::string_view kCancel = "Отмена";
inline constexpr std::string_view kNext = "Далее";
inline constexpr std::string_view kBack = "Назад";
inline constexpr std::string_view kSelect = "Выбрать";
inline constexpr std::string_view kInstall = "Начать установку";
inline constexpr std::string_view kExit = "Выход";
inline constexpr std::string_view kChangeFont = "Изменить настройки";
inline constexpr std::string_view kDriverInstall = "Устанавливать драйвер";
// The order fixes what a position means: index 0 is "Windows 7, Windows 8" and index 1 is "Windows
// XP".
inline constexpr std::array<std::string_view, 2> kWindowsVersions = {"Windows 7, Windows 8", "Windows XP"};
inline constexpr std::string_view kChooseFolderInstruction = "Выберете путь для установки программ";

}  // namespace holter::main::texts
