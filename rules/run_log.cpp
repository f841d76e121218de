/*
 * Carries a battle's actions to JSON and back, and plays them again to test the result they claim.
 * A game passes its actions through logOf and writeRunLog; a checker passes the text through
 * readRunLog, replay and replayLine. Reading settles only the form of the log, stopping at the
 * first fault with a reason, while the battle itself decides in replay whether each action may be
 * played. The key names and words written here must match those the reader looks up.
 */
#include "rules/run_log.h"

#include <nlohmann/json.hpp>

#include "engine/storage.h"

namespace vz::daily {

namespace {

// Insertion order, so a written log reads in the order it was built.
using json = nlohmann::ordered_json;

// These are the words readAction compares against, so a new kind needs a case here and a branch
// there.
const char* kindName(Action::Kind k) {
    switch (k) {
        case Action::Kind::Submit:
            return "submit";
        case Action::Kind::Power:
            return "power";
        case Action::Kind::Shuffle:
            return "shuffle";
        case Action::Kind::Swap:
            return "swap";
        case Action::Kind::Miss:
            return "miss";
    }
    return "";
}

json resultJson(const Result& r) {
    return {{"score", r.score},   {"hero", r.heroHealth},
            {"enemy", r.enemy},   {"enemyHealth", r.enemyHealth},
            {"beaten", r.beaten}, {"outcome", outcomeName(r.outcome)}};
}

// A whole number within [lo, hi] stored under `key`.
bool readInt(const json& o, const char* key, int lo, int hi, int& out, std::string& why) {
    auto it = o.find(key);
    // A number written as 3.0 is refused too, since the parser holds it as a float.
    if (it == o.end() || !it->is_number_integer()) {
        why = std::string("\"") + key + "\" is not a whole number";
        return false;
    }
    // Read wide and compared before narrowing: 4294967297 would otherwise become 1 in a 32-bit int
    // and pass a range that starts at 1.
    const auto v = it->get<int64_t>();
    if (v < lo || v > hi) {
        why = std::string("\"") + key + "\" is out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Assigns `out` only once the whole action has been accepted; on failure it is untouched and `why`
// holds the reason.
bool readAction(const json& a, Action& out, std::string& why) {
    if (!a.is_object()) return (why = "not an object", false);
    auto kind = a.find("do");
    if (kind == a.end() || !kind->is_string()) return (why = "no \"do\"", false);
    const std::string k = kind->get<std::string>();
    if (k == "shuffle") {
        out = Action::shuffle();
        return true;
    }
    if (k == "swap") {
        out = Action::swap();
        return true;
    }
    if (k == "power") {
        auto name = a.find("kind");
        std::optional<PowerUp> p;
        // `p` stays empty for a missing name, one that is not a string and one that is unknown, so
        // one message covers all three.
        if (name != a.end() && name->is_string()) p = powerUpNamed(name->get<std::string>());
        if (!p) return (why = "no such power-up", false);
        out = Action::use(*p);
        return true;
    }
    // The unknown word is cut to 20 characters, so a huge string in the log cannot swell the error
    // text.
    if (k != "submit" && k != "miss") return (why = "no such action \"" + k.substr(0, 20) + "\"", false);
    auto word = a.find("word");
    auto slots = a.find("slots");
    if (word == a.end() || !word->is_string()) return (why = "no \"word\"", false);
    if (slots == a.end() || !slots->is_array()) return (why = "no \"slots\"", false);
    const std::string w = word->get<std::string>();
    // Both lengths are capped before the slots are copied, so an overlong list is refused without
    // walking it.
    if (w.size() > kInputBoxes || slots->size() > kInputBoxes) return (why = "a word too long", false);
    std::vector<int> s;
    for (const json& n : *slots) {
        if (!n.is_number_integer()) return (why = "a slot is not a whole number", false);
        const auto v = n.get<int64_t>();
        // Slots count from 1, so 0 is refused as well as anything above the rack's size.
        if (v < 1 || v > kRackSize) return (why = "a slot is not on the rack", false);
        s.push_back(static_cast<int>(v));
    }
    out = k == "submit" ? Action::submit(w, std::move(s)) : Action::miss(w, std::move(s));
    return true;
}

}  // namespace

std::string writeRunLog(const RunLog& log) {
    json actions = json::array();
    for (const Action& a : log.actions) {
        json o = {{"do", kindName(a.kind)}};
        // Only the keys that belong to the kind are written: a shuffle or a swap is just its "do".
        if (a.kind == Action::Kind::Submit || a.kind == Action::Kind::Miss) {
            o["word"] = a.word;
            o["slots"] = a.slots;
        } else if (a.kind == Action::Kind::Power) {
            o["kind"] = powerUpName(a.power);
        }
        actions.push_back(std::move(o));
    }
    json j = {
        {"day", log.day}, {"rules", log.rules}, {"actions", std::move(actions)}, {"result", resultJson(log.claimed)}};
    // Indent -1 keeps the object on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default handler would throw.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<RunLog> readRunLog(std::string_view text, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<RunLog> {
        if (error) *error = why;
        return std::nullopt;
    };
    // The size is tested before parsing, so an oversized text costs neither a copy nor a parse.
    if (text.size() > kMaxLogBytes) return fail("the log is larger than " + std::to_string(kMaxLogBytes) + " bytes");
    // The game's own parser: it stops at nesting and key counts that would
    // make the record's recursion or its key lookups blow up.
    const std::optional<json> parsed = parseJson(std::string(text));
    if (!parsed || !parsed->is_object()) return fail("the log is not a JSON object");
    const json& j = *parsed;
    RunLog log;
    std::string why;
    auto day = j.find("day");
    if (day == j.end() || !day->is_string()) return fail("the log has no \"day\"");
    log.day = day->get<std::string>();
    // The parsed date is dropped; only its validity matters here, and replay derives the plan from
    // the text again.
    if (!parseDate(log.day, &why)) return fail(why);
    // Other rule versions are read without complaint, so that replay can name both versions when
    // it turns one down.
    if (!readInt(j, "rules", 1, 1000000, log.rules, why)) return fail(why);
    auto actions = j.find("actions");
    if (actions == j.end() || !actions->is_array()) return fail("the log has no \"actions\" list");
    if (actions->size() > kMaxActions) return fail("the log has more than " + std::to_string(kMaxActions) + " actions");
    for (size_t i = 0; i < actions->size(); ++i) {
        Action a;
        // The index counts from 0, as refusedAt does: a fault in the third action reads "action 2:
        // ...".
        if (!readAction((*actions)[i], a, why)) return fail("action " + std::to_string(i) + ": " + why);
        log.actions.push_back(std::move(a));
    }
    auto result = j.find("result");
    if (result == j.end() || !result->is_object()) return fail("the log has no \"result\"");
    Result& r = log.claimed;
    constexpr int kBig = 1000000000;
    // The enemy starts at 1 because the result's index is 1-based; the rest may be 0. The first
    // failing field ends the chain, so `why` speaks of that one. The upper limit still fits an
    // int.
    if (!readInt(*result, "score", 0, kBig, r.score, why) || !readInt(*result, "hero", 0, kBig, r.heroHealth, why) ||
        !readInt(*result, "enemy", 1, kBig, r.enemy, why) ||
        !readInt(*result, "enemyHealth", 0, kBig, r.enemyHealth, why) ||
        !readInt(*result, "beaten", 0, kBig, r.beaten, why))
        return fail("result: " + why);
    auto outcome = result->find("outcome");
    if (outcome == result->end() || !outcome->is_string()) return fail("result: no \"outcome\"");
    const std::string o = outcome->get<std::string>();
    if (o == "playing")
        r.outcome = Outcome::Playing;
    else if (o == "won")
        r.outcome = Outcome::Won;
    else if (o == "lost")
        r.outcome = Outcome::Lost;
    else
        return fail("result: no such outcome");
    return log;
}

Replay replay(const RunLog& log, const WordChecker& dictionary) {
    Replay out;
    // Checked before anything is played, since other rules could take the same actions to a
    // different result.
    if (log.rules != kRuleVersion) {
        out.reason = "the log was played by rules " + std::to_string(log.rules) + ", these are rules " +
                     std::to_string(kRuleVersion);
        return out;
    }
    std::string why;
    const std::optional<DailyPlan> plan = dailyPlan(log.day, &why);
    if (!plan) {
        out.reason = why;
        return out;
    }
    // The battle holds the dictionary by reference, so it must live until this function is done.
    DailyBattle battle(*plan, dictionary);
    for (size_t i = 0; i < log.actions.size(); ++i) {
        if (std::optional<std::string> refused = battle.apply(log.actions[i])) {
            // A refused action leaves the battle unchanged, so this result is what the actions
            // before `i` reached.
            out.result = battle.result();
            out.refusedAt = i;
            out.reason = "action " + std::to_string(i) + " refused: " + *refused;
            return out;
        }
    }
    out.result = battle.result();
    // Every field is compared, but the message names only score and outcome; if just the healths
    // differ, it shows the same figures twice.
    if (!(out.result == log.claimed)) {
        out.reason = "the log claims a score of " + std::to_string(log.claimed.score) + " (" +
                     outcomeName(log.claimed.outcome) + "), its actions reach " + std::to_string(out.result.score) +
                     " (" + outcomeName(out.result.outcome) + ")";
        return out;
    }
    out.ok = true;
    return out;
}

// `log` is null when no log could be read: the day is then empty, and a default Result shows zeros
// and "playing"'s outcome value.
std::string replayLine(const RunLog* log, const Replay& r) {
    json j;
    j["day"] = log ? log->day : "";
    j["score"] = r.result.score;
    j["hero"] = r.result.heroHealth;
    j["enemy"] = r.result.enemy;
    j["enemyHealth"] = r.result.enemyHealth;
    j["outcome"] = outcomeName(r.result.outcome);
    j["ok"] = r.ok;
    if (!r.ok) j["reason"] = r.reason;
    // Present only when the battle refused an action, which tells that case from a bad log or a
    // wrong claim.
    if (r.refusedAt) j["action"] = *r.refusedAt;
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The battle keeps no list of what was played, so the caller supplies it: the actions apply
// accepted, in order, or a replay will not reach the same result.
RunLog logOf(const DailyBattle& battle, const std::vector<Action>& actions) {
    return {battle.plan().date, kRuleVersion, actions, battle.result()};
}

}  // namespace vz::daily
