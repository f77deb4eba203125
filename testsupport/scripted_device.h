#pragma once
// A stand-in CD audio device for tests: it records every command string it
// is sent and answers from a script. Commands without a scripted answer
// succeed with an empty reply.
#include "platform/cdaudio/command_device.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ScriptedDevice : public CommandDevice {
public:
    struct Answer {
        int code = 0;
        std::string reply;
    };

    // Every later time this command is sent.
    void answer(const std::string& command, std::string reply, int code = 0)
    {
        always_[command] = Answer{code, std::move(reply)};
    }
    // The next time only; queued answers come before the standing one.
    void answerOnce(const std::string& command, std::string reply, int code = 0)
    {
        once_[command].push_back(Answer{code, std::move(reply)});
    }
    void failAlways(const std::string& command, int code = 263) { answer(command, "", code); }
    void setTrackStartMs(int track, long ms) { trackStarts_[track] = ms; }

    int sendString(std::string_view command, std::string& reply) override
    {
        const std::string key(command);
        sent.push_back(key);
        Answer a;
        if (auto q = once_.find(key); q != once_.end() && !q->second.empty()) {
            a = q->second.front();
            q->second.pop_front();
        } else if (auto s = always_.find(key); s != always_.end()) {
            a = s->second;
        }
        reply = a.code == 0 ? a.reply : std::string();
        return a.code;
    }

    int trackPositionMs(std::string_view, int track, long& ms) override
    {
        sent.push_back("(track position " + std::to_string(track) + ")");
        const auto it = trackStarts_.find(track);
        if (it == trackStarts_.end())
            return 263;
        ms = it->second;
        return 0;
    }

    bool soundLost() const override { return lostSound; }

    std::vector<std::string> sent;
    bool lostSound = false;

private:
    std::map<std::string, Answer> always_;
    std::map<std::string, std::deque<Answer>> once_;
    std::map<int, long> trackStarts_;
};
