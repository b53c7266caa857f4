/*
 * Gathers one game's frames and encodes them into a file held in memory. begin opens the record,
 * takesFrame is the question to ask before add, and after end, takeEnded answers true once and
 * closes the record for finish.
 */
#include "game/ReplayRecorder.h"

void ReplayRecorder::begin(const replay::Header &header)
{
    header_ = header;
    frames_.start(header.firstTime);
    recording_ = true;
    ended_ = false;
    lastTime_ = header.firstTime;
    checkedSecond_ = 0;
}

bool ReplayRecorder::takesFrame()
{
    if (!recording_)
        return false;
    if (frames_.count() == 0 && stateAtFrameStart_ == gamestate::playing) {
        recording_ = false;
        return false;
    }
    return true;
}

bool ReplayRecorder::checkDue(std::uint32_t now)
{
    // Once a second of game time, after the frame's updates.
    const std::uint32_t second = (now - header_.firstTime) / 1000u;
    if (second <= checkedSecond_)
        return false;
    checkedSecond_ = second;
    return true;
}

void ReplayRecorder::add(const replay::Frame &frame)
{
    frames_.add(frame);
    lastTime_ = frame.now;
}

bool ReplayRecorder::takeEnded()
{
    if (!recording_ || !ended_)
        return false;
    recording_ = false;
    ended_ = false;
    return true;
}

void ReplayRecorder::finish(std::int32_t score, std::int32_t rocks)
{
    replay::Result result;
    result.score = score;
    result.rocks = rocks;
    result.length = length();
    finished_ = replay::encode(header_, frames_, result);
    frames_.start(0);
}

void ReplayRecorder::stop()
{
    recording_ = false;
    ended_ = false;
}
