#include "run/comparing_directory.hpp"

#include "host/host_files.hpp"

namespace zedar {
namespace {

// The whole content of the file a menu would replace, or nothing when
// there is none.
std::optional<std::string> content_of(std::string_view dos_directory, std::string_view dos_file_name) {
    std::unique_ptr<ByteSource> source = open_replaced_file(dos_directory, dos_file_name);
    if (!source) return std::nullopt;
    std::string content;
    char block[64 * 1024];
    while (const std::size_t got = source->read_bytes(block, sizeof block)) content.append(block, got);
    return content;
}

// DOS names are the same in any letter case.
std::string capitals(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

}  // namespace

// A menu's new bytes, gathered; at commit they are compared with the old.
class ComparingDirectory::Comparison final : public ByteSink {
public:
    Comparison(ComparingDirectory& directory, std::string dos_name, std::optional<std::string> old)
        : directory_(directory), dos_name_(std::move(dos_name)), old_(std::move(old)) {}

    void write_bytes(const char* data, std::size_t size) override { new_.append(data, size); }

    void commit() override {
        const MenuChange change = !old_ ? MenuChange::created : *old_ == new_ ? MenuChange::same : MenuChange::changed;
        directory_.compared_.push_back({dos_name_, change});
        directory_.made_[capitals(dos_name_)] = std::move(new_);
    }

private:
    ComparingDirectory& directory_;
    std::string dos_name_;
    std::optional<std::string> old_;
    std::string new_;
};

// The old menu is read when the run would open the new one, so that a stop
// there comes where the run's would.
std::unique_ptr<ByteSink> ComparingDirectory::replace(std::string_view dos_file_name) {
    std::string dos_name = dos_path(dos_file_name);
    const auto made = made_.find(capitals(dos_name));
    std::optional<std::string> old =
        made != made_.end() ? std::optional(made->second) : content_of(dos_directory_, dos_file_name);
    return std::make_unique<Comparison>(*this, std::move(dos_name), std::move(old));
}

}  // namespace zedar
