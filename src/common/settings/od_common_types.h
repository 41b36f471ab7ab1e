#pragma once
// Types shared by every program of the suite: the suite settings record, its enumerations and the
// patient-data record of a start request.
#include <cstdint>
#include <string>

namespace holter::common {

// How the suite's viewer was started. One byte.
enum class THViewType : std::uint8_t {
    hvtStandart,
    hvtFragment,
    hvtOnline,
    hvtTest,
    hvtSaveSkr,
    hvtSaveDin,
    hvtAD,
    hvtNone,
};

// The suite's eight recorder models, by ordinal. One byte; the installer gives the members no meaning,
// and a stored ordinal above 7 is kept as it is.
enum class Tregtype : std::uint8_t {
    rtModel0,
    rtModel1,
    rtModel2,
    rtModel3,
    rtModel4,
    rtModel5,
    rtModel6,
    rtModel7,
};

// The suite settings (section options of Settings\holter.ini), fields in their declaration order.
struct TSettings {
    THViewType HViewType = THViewType::hvtStandart;
    bool DebugPrint = false;
    bool DebugMy = false;
    bool PoverkaView = false;
    bool HviewDebug = false;
    bool GroupProcess = false;
    bool doformshow = false;
    bool EnabledScrining = false;
    bool ECGAtRestWork = false;
    bool OnlyDecode = false;
    bool SaveSwap = false;
    double ChannelGain = 0.0;
    double ChannelGain12 = 0.0;
    std::int32_t HardwareType = 0;
    std::uint8_t FilterType = 0;
    bool CorrectProbeli = false;
    bool forTremo = false;
    bool forKavel = false;
    std::uint8_t Person = 0;
    std::string LanguageSetting;
    std::uint8_t New_Reg = 0;
    Tregtype DefaultRegType = Tregtype::rtModel0;
    bool NurseMode = false;
    bool DoctorMode = false;
    bool EMIASTESTINGMODE = false;
    bool EMIASEMULATINGMODE = false;
    bool RegEmulating = false;
    bool AriadnaSearchTesting = false;
    bool UserIsMS = false;
    bool PraktikaSearchTesting = false;
    bool PraktikaTesting = false;
};

// Patient data of a start request, fields in their declaration order.
struct TStartXmlObject {
    std::string filename;
    std::string Code;
    std::string Amcart;
    std::string FIO;
    std::string Birthday;
    std::string Birthday_YY;
    std::string Birthday_MM;
    std::string Birthday_DD;
    std::string Pol;
    std::string Constitution;
    std::string AD;
    std::int32_t ADS = 0;
    std::int32_t ADD = 0;
    std::string Doctor;
    std::string Diagnosys;
    std::string Otdel;
    std::string Area;
    std::string Palata;
    std::string Address;
    std::string Workplace;
    std::string Policy;
    std::string Medic;
    std::int32_t IWR = 0;

    // Every text empty, ADS, ADD and IWR 0.
    void clear() { *this = TStartXmlObject{}; }
};

}  // namespace holter::common
