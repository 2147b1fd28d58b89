/*
 * Records heard say messages by kind. Every setter packs its arguments into that kind's entry
 * struct and passes it, with the kind's own list and time, to append, which decides whether the
 * entry starts a new list or joins the current one. The constructor sets every time to
 * GameTime::none(), so a kind's time tells whether it was ever heard.
 */
#include <rcsc/message/audio_memory.h>

#include <utility>

namespace rcsc {

namespace {

// Starts a fresh list when `current` differs from the list's time; entries of the same time
// accumulate (several teammates may be heard in one cycle, or one say may carry two kinds that
// feed the same list).
template <class Entry>
void append(std::vector<Entry>& list, GameTime& time, const GameTime& current, Entry entry)
{
    // This tests inequality, not order, so an entry stamped with an older time than the stored one
    // also clears the list and moves the time back.
    if (time != current) {
        list.clear();
        time = current;
    }
    // The entry is moved in, so a FreeMessage's string is not copied again here.
    list.push_back(std::move(entry));
}

}  // namespace

// Every time starts at none(), so the first entry of any kind at a real game time takes append's
// clearing branch on a list that is already empty.
AudioMemory::AudioMemory()
    : ball_time_(GameTime::none()),
      pass_time_(GameTime::none()),
      intercept_time_(GameTime::none()),
      goalie_time_(GameTime::none()),
      offside_line_time_(GameTime::none()),
      defense_line_time_(GameTime::none()),
      wait_request_time_(GameTime::none()),
      pass_request_time_(GameTime::none()),
      dribble_time_(GameTime::none()),
      player_time_(GameTime::none()),
      free_message_time_(GameTime::none())
{
}

void AudioMemory::setBall(int sender, const Vector2D& pos, const Vector2D& vel, const GameTime& current)
{
    // Two balls heard in the same cycle both stay in ball(), in the order heard; a ball heard at
    // the next cycle replaces them.
    append(ball_, ball_time_, current, Ball{sender, pos, vel});
}

void AudioMemory::setPass(int sender, int receiver, const Vector2D& receive_pos, const Vector2D& ball_pos,
                          const Vector2D& ball_vel, const GameTime& current)
{
    append(pass_, pass_time_, current, Pass{sender, receiver, receive_pos, ball_pos, ball_vel});
}

void AudioMemory::setIntercept(int sender, bool our, int unum, int cycle, const GameTime& current)
{
    append(intercept_, intercept_time_, current, Intercept{sender, our, unum, cycle});
}

void AudioMemory::setGoalie(int sender, int unum, const Vector2D& pos, const AngleDeg& body, const GameTime& current)
{
    append(goalie_, goalie_time_, current, Goalie{sender, unum, pos, body});
}

void AudioMemory::setOffsideLine(int sender, double x, const GameTime& current)
{
    // Offside and defence lines use separate lists, so hearing one never clears the other;
    // offsideLineX() reads the last entry appended here.
    append(offside_line_, offside_line_time_, current, Line{sender, x});
}

void AudioMemory::setDefenseLine(int sender, double x, const GameTime& current)
{
    append(defense_line_, defense_line_time_, current, Line{sender, x});
}

void AudioMemory::setWaitRequest(int sender, const GameTime& current)
{
    append(wait_request_, wait_request_time_, current, WaitRequest{sender});
}

void AudioMemory::setPassRequest(int sender, const Vector2D& pos, const GameTime& current)
{
    append(pass_request_, pass_request_time_, current, PassRequest{sender, pos});
}

void AudioMemory::setDribble(int sender, const Vector2D& target, int queue_count, const GameTime& current)
{
    append(dribble_, dribble_time_, current, Dribble{sender, target, queue_count});
}

void AudioMemory::setPlayer(int sender, int unum, const Vector2D& pos, const std::optional<AngleDeg>& body,
                            const GameTime& current)
{
    append(player_, player_time_, current, Player{sender, unum, pos, body});
}

void AudioMemory::setFreeMessage(int sender, const std::string& message, const GameTime& current)
{
    append(free_message_, free_message_time_, current, FreeMessage{sender, message});
}

}  // namespace rcsc
