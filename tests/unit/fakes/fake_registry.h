#pragma once
// A stand-in for the registry port: user values that tests preset, machine values that the code under
// test writes (existing keys only; a key can be made unwritable), and a record of every read.
#include <map>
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

    std::string read_user_text(const std::string& key, const std::string& name) const override {
        reads_.emplace_back(key, name);
        const auto found = user_.find({key, name});
        return found == user_.end() ? std::string() : found->second;
    }
    void write_machine_text(const std::string& key, const std::string& name, const std::string& data) override {
        const auto found = machine_keys_.find(key);
        if (found == machine_keys_.end()) throw std::runtime_error("Cannot open registry key " + key);
        for (const auto& locked : unwritable_)
            if (locked == key) throw std::runtime_error("Cannot open registry key " + key + ": access denied");
        found->second.emplace_back(name, data);
    }

private:
    std::map<KeyAndName, std::string> user_;
    std::map<std::string, std::vector<NameAndData>> machine_keys_;
    std::vector<std::string> unwritable_;
    mutable std::vector<KeyAndName> reads_;
};

}  // namespace holter::test
