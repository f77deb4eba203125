/*
 * Splits a command string into a verb, a device and arguments, and lets callers consume the
 * arguments front to back. The constructor skips blanks, keeps each quoted stretch as one word,
 * turns "wait" into a flag and drops "notify". Then take, takeValue and takeAny advance one shared
 * cursor, next_, so the order of the calls decides which word each one sees.
 */
#include "platform/cdaudio/command_words.h"

bool sameWord(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII A to Z are folded; any other byte, including those of UTF-8, must match
        // exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

CommandWords::CommandWords(std::string_view command)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < command.size()) {
        if (blank(command[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (command[i] == '"') {
            const auto close = command.find('"', i + 1);
            // An unclosed quote stops parsing at once, so verb, device and arguments all stay
            // empty.
            if (close == std::string_view::npos) {
                badQuote_ = true;
                return;
            }
            word = command.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < command.size() && !blank(command[i]))
                word += command[i++];
        }
        words.push_back(std::move(word));
    }
    if (!words.empty())
        verb_ = words[0];
    if (words.size() > 1)
        device_ = words[1];
    for (std::size_t w = 2; w < words.size(); ++w) {
        if (sameWord(words[w], "wait"))
            wait_ = true;
        else if (!sameWord(words[w], "notify")) // no window to notify: nothing to do
            args_.push_back(std::move(words[w]));
    }
}

bool CommandWords::take(std::string_view keyword)
{
    if (done() || !sameWord(args_[next_], keyword))
        return false;
    ++next_;
    return true;
}

bool CommandWords::takeValue(std::string_view keyword, std::string& value)
{
    // Needs two words left: with only "from" remaining, it fails and consumes nothing.
    if (next_ + 1 >= args_.size() || !sameWord(args_[next_], keyword))
        return false;
    value = args_[next_ + 1];
    next_ += 2;
    return true;
}

bool CommandWords::takeAny(std::string& value)
{
    if (done())
        return false;
    value = args_[next_++];
    return true;
}
