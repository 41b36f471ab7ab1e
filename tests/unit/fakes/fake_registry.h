#pragma once
// A stand-in for the registry port: user values that tests preset, machine values that the code under
// test writes (existing keys only; a key can be made unwritable), and a record of every read.
// Keys that the code creates (CreateKey) live apart, per hive, with typed values; a hive can be made
// unwritable, as HKEY_LOCAL_MACHINE is for an ordinary user.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry.h"

namespace holter::test {

class FakeRegistry : public platform::Registry {
public:
    using KeyAndName = std::pair<std::string, std::string>;
    using NameAndData = std::pair<std::string, std::string>;

    void set_user_text(const std::string& key, const std::string& name, const std::string& data) {
        user_[{key, name}] = data;
    }
    void add_machine_key(const std::string& key) { machine_keys_[key]; }
    void make_machine_key_unwritable(const std::string& key) { unwritable_.push_back(key); }
    // The values written under a machine key, by name, in the order they were written.
    const std::vector<NameAndData>& machine_values(const std::string& key) const { return machine_keys_.at(key); }
    const std::vector<KeyAndName>& user_reads() const { return reads_; }

    std::string ReadUserText(const std::string& key, const std::string& name) const override {
        reads_.emplace_back(key, name);
        const auto found = user_.find({key, name});
        return found == user_.end() ? std::string() : found->second;
    }
    void WriteMachineText(const std::string& key, const std::string& name, const std::string& data) override {
        const auto found = machine_keys_.find(key);
        if (found == machine_keys_.end()) throw std::runtime_error("Cannot open registry key " + key);
        for (const auto& locked : unwritable_)
            if (locked == key) throw std::runtime_error("Cannot open registry key " + key + ": access denied");
        found->second.emplace_back(name, data);
    }

    // ---- keys the code creates
    using Value = std::pair<std::optional<std::string>, std::optional<std::uint32_t>>;  // text or number
    using Values = std::map<std::string, Value>;
    void make_hive_unwritable(platform::RegistryHive hive) { locked_hives_.insert(hive); }
    bool has_key(platform::RegistryHive hive, const std::string& key) const {
        return created_.count({hive, key}) != 0;
    }
    const Values& values(platform::RegistryHive hive, const std::string& key) const {
        return created_.at({hive, key});
    }

    bool CreateKey(platform::RegistryHive hive, const std::string& key) override {
        if (locked_hives_.count(hive)) return false;
        created_[{hive, key}];
        return true;
    }
    void WriteText(platform::RegistryHive hive, const std::string& key, const std::string& name,
                    const std::string& data) override {
        opened(hive, key)[name] = Value{data, std::nullopt};
    }
    void WriteNumber(platform::RegistryHive hive, const std::string& key, const std::string& name,
                      std::uint32_t data) override {
        opened(hive, key)[name] = Value{std::nullopt, data};
    }
    std::optional<std::string> ReadText(platform::RegistryHive hive, const std::string& key,
                                        const std::string& name) const override {
        const auto found = created_.find({hive, key});
        if (found == created_.end()) return std::nullopt;
        const auto value = found->second.find(name);
        if (value == found->second.end()) return std::nullopt;
        return value->second.first;
    }
    bool DeleteKey(platform::RegistryHive hive, const std::string& key) override {
        return !locked_hives_.count(hive) && created_.erase({hive, key}) != 0;
    }

private:
    Values& opened(platform::RegistryHive hive, const std::string& key) {
        const auto found = created_.find({hive, key});
        if (found == created_.end() || locked_hives_.count(hive))
            throw std::runtime_error("Cannot open registry key " + key);
        return found->second;
    }

    std::map<std::pair<platform::RegistryHive, std::string>, Values> created_;
    std::set<platform::RegistryHive> locked_hives_;
    std::map<KeyAndName, std::string> user_;
    std::map<std::string, std::vector<NameAndData>> machine_keys_;
    std::vector<std::string> unwritable_;
    mutable std::vector<KeyAndName> reads_;
};

}  // namespace holter::test
