#pragma once
// A command string taken apart: blanks separate words however many there
// are, a double-quoted stretch is one word, and the flags "wait" and
// "notify" may stand anywhere after the device name.
#include <string>
#include <string_view>
#include <vector>

bool sameWord(std::string_view a, std::string_view b); // ignoring ASCII case

class CommandWords {
public:
    explicit CommandWords(std::string_view command);

    const std::string& verb() const { return verb_; }
    const std::string& device() const { return device_; }
    bool wait() const { return wait_; }
    bool unterminatedQuote() const { return badQuote_; }

    // The words after the device name, consumed from the front.
    bool done() const { return next_ == args_.size(); }
    bool take(std::string_view keyword); // consumes it when it is next
    // The word after keyword, when keyword is next and has one.
    bool takeValue(std::string_view keyword, std::string& value);
    bool takeAny(std::string& value);

private:
    std::string verb_;
    std::string device_;
    std::vector<std::string> args_;
    std::size_t next_ = 0;
    bool wait_ = false;
    bool badQuote_ = false;
};
