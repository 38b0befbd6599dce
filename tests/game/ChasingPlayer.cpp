/*
 * Steers the shark by picking one mouse position per frame. play() first gathers the hazards and a
 * padded box for the shark, then ranks the places where food is about to be, and last compares the
 * chosen aim, the present place and a grid over the window. framesUntilHit() judges a place from
 * m_hazards and m_box alone, so both must be refreshed before it is called. The place that stays
 * unharmed longest wins, and nearness to the aim settles ties.
 */
#include "ChasingPlayer.h"

#include "Game.h"
#include "WorldQuery.h"
#include "creatures/Bomb.h"
#include "creatures/Shark.h"
#include "screens/Points.h"

#include <morvane/resources/ResourceManager.h>
#include <morvane/resources/Sprite.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

// How many frames ahead the player looks for trouble.
constexpr int LOOKAHEAD = 16;
// Room the player keeps around the shark, in cells.
constexpr float MARGIN = 1;
// Spacing of the places the player considers all over the window.
constexpr float GRID = 4;
// Near a threshold the player already keeps room for the bigger shark, or for the bombs.
constexpr int WARNING_POINTS = 60;
// Where new fish and restarted bombs appear, and how far they may move in their first frame.
constexpr float FISH_ENTRY_MARGIN = 3;
// Must match the height at which Bomb starts and restarts.
constexpr float BOMB_ENTRY_Y = -5;
constexpr float ENTRY_SLACK = 1;

// Each size eats what the smaller ones eat and one kind more. A type that is no fish gives false,
// so callers handle the diver themselves.
bool canEat(const std::string& size, const std::string& fish) {
    if (fish == FISH_NAMES[0])
        return true;
    if (fish == FISH_NAMES[1])
        return size != SMALL_SHARK;
    if (fish == FISH_NAMES[2])
        return size == LARGE_SHARK;
    return false;
}

// A fish is either food or a danger, never neither. Types not named here, such as a pearl, count
// as harmless.
bool hurts(const std::string& size, const std::string& type) {
    if (isFishType(type))
        return !canEat(size, type);
    return type == "bomb" || (type == "Diver" && size != LARGE_SHARK);
}

float distance(mv::Vec2 a, mv::Vec2 b) { return std::hypot(a.getX() - b.getX(), a.getY() - b.getY()); }

// A creature may be outside the window, where the shark cannot be sent. The last cell is the size
// less one.
mv::Vec2 onScreen(mv::Vec2 p) {
    const float right = static_cast<float>(worldWidth() - 1);
    const float bottom = static_cast<float>(worldHeight() - 1);
    return mv::Vec2(std::clamp(p.getX(), 0.0f, right), std::clamp(p.getY(), 0.0f, bottom));
}

// The box is centred on the origin, so adding a position places it. The fallback serves when the
// picture is not loaded.
mv::Rect spriteBox(const std::string& label, const mv::Rect& fallback) {
    const mv::Sprite* sprite = mv::ResourceManager::getInstance().getSprite(label);
    if (!sprite)
        return fallback;
    const float width = static_cast<float>(sprite->getWidth());
    const float height = static_cast<float>(sprite->getHeight());
    return mv::Rect(mv::Vec2(-width / 2, -height / 2), width, height);
}

// The times t at which [low + speed t, high + speed t] meets [from, to], as an interval.
std::pair<float, float> meetingTimes(float low, float high, float speed, float from, float to) {
    const float infinity = std::numeric_limits<float>::infinity();
    // Something that stands still meets the range at all times or at none. The second is given as
    // an interval that ends before it starts, so it stays empty when the caller intersects it with
    // another.
    if (speed == 0)
        return (low <= to && high >= from) ? std::make_pair(-infinity, infinity) : std::make_pair(infinity, -infinity);
    // For [0, 2] at speed -1 against [-6, -4], a is 8 and b is 4, so they meet from 4 to 8. A
    // negative speed swaps the two, hence the min and max below.
    const float a = (from - high) / speed;
    const float b = (to - low) / speed;
    return std::make_pair(std::min(a, b), std::max(a, b));
}

} // namespace

void ChasingPlayer::play(GameDriver& driver) {
    Shark* shark = firstOf<Shark>();
    if (!shark || isQueued(shark))
        return;
    m_hazards = hazardsFor(shark);
    m_box = safetyBox(shark);
    const mv::Vec2 here = shark->getPosition();

    const std::vector<mv::Vec2> catches = catchPoints(shark);
    // The nearest catch stays the aim when none is out of danger. It then serves to break ties,
    // and the shark goes there only if no other place holds out longer.
    mv::Vec2 aim = catches.empty() ? here : catches.front();
    for (const mv::Vec2& point : catches) {
        if (framesUntilHit(point) > LOOKAHEAD) {
            aim = point;
            break;
        }
    }

    std::vector<mv::Vec2> candidates = {aim, here};
    for (float x = 0; x < static_cast<float>(worldWidth()); x += GRID)
        for (float y = 0; y < static_cast<float>(worldHeight()); y += GRID)
            candidates.push_back(mv::Vec2(x, y));

    mv::Vec2 best = here;
    // framesUntilHit() gives at least 1, so the first candidate always replaces this.
    int bestFrames = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (const mv::Vec2& candidate : candidates) {
        const int frames = framesUntilHit(candidate);
        const float away = distance(candidate, aim);
        // Times are capped at LOOKAHEAD + 1, that is 17, so all places without a hit in sight are
        // equal and the one nearest the aim is taken.
        if (frames > bestFrames || (frames == bestFrames && away < bestDistance)) {
            best = candidate;
            bestFrames = frames;
            bestDistance = away;
        }
    }
    if (bestFrames <= LOOKAHEAD)
        ++m_cornered;
    if (best != here)
        driver.moveMouse(best);
}

std::vector<mv::Vec2> ChasingPlayer::catchPoints(const mv::Object* shark) const {
    const std::string size = shark->getType();
    const mv::Vec2 here = shark->getPosition();
    std::vector<std::pair<float, mv::Vec2>> ranked;
    for (const mv::Object* object : objectsOf<mv::Object>()) {
        if (isQueued(object))
            continue;
        const std::string type = object->getType();
        const bool diver = type == "Diver" && size == LARGE_SHARK;
        if (!diver && !canEat(size, type))
            continue;
        // Where it will be after this frame's movement: the shark waits for it there. The diver
        // is the way to win, so he comes before any fish.
        const mv::Vec2 point = onScreen(object->getPosition() + object->getVelocity());
        // Distances are never negative, so -1 sorts the diver first.
        ranked.emplace_back(diver ? -1.0f : distance(point, here), point);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<mv::Vec2> points;
    for (const auto& each : ranked)
        points.push_back(each.second);
    return points;
}

std::vector<ChasingPlayer::Hazard> ChasingPlayer::hazardsFor(const mv::Object* shark) const {
    std::vector<Hazard> hazards;
    const std::string size = shark->getType();
    for (const mv::Object* object : objectsOf<mv::Object>()) {
        if (object == shark || isQueued(object) || !hurts(size, object->getType()))
            continue;
        hazards.push_back(Hazard{mv::rectAtPosition(object, object->getPosition()), object->getVelocity()});
    }
    // New fish and restarted bombs appear without warning just outside the edges: the player keeps
    // the shark out of the strips where a harmful one could appear on it.
    const float width = static_cast<float>(worldWidth());
    const float height = static_cast<float>(worldHeight());
    // Stays negative when no fish can hurt the shark, and the side strips are then left out.
    float fishHalfWidth = -1;
    for (const std::string& kind : FISH_NAMES)
        if (hurts(size, kind))
            fishHalfWidth = std::max(fishHalfWidth, spriteBox(kind + "-left", mv::Rect()).getWidth() / 2);
    if (fishHalfWidth >= 0) {
        // A fish half as wide as 3 cells either side gives 2 * 3 + 2 = 8, which around x = -3
        // covers -7 to 1.
        const float strip = 2 * fishHalfWidth + 2 * ENTRY_SLACK;
        for (float entryX : {-FISH_ENTRY_MARGIN, width + FISH_ENTRY_MARGIN})
            hazards.push_back(Hazard{mv::Rect(mv::Vec2(entryX - strip / 2, -height), strip, 3 * height), mv::Vec2()});
    }
    const Points* points = firstOf<Points>();
    // The strip is laid before the first bomb falls, so the shark is not caught at the top when
    // the threshold is reached.
    const bool bombingSoon = points && points->getValue() >= BOMBING_POINTS - WARNING_POINTS;
    if (bombingSoon || !objectsOf<Bomb>().empty()) {
        const float strip = spriteBox("bomb", mv::Rect()).getHeight() + 2 * ENTRY_SLACK;
        hazards.push_back(Hazard{mv::Rect(mv::Vec2(-width, BOMB_ENTRY_Y - strip / 2), 3 * width, strip), mv::Vec2()});
    }
    return hazards;
}

int ChasingPlayer::framesUntilHit(mv::Vec2 where) const {
    const float left = where.getX() + m_box.getTopLeft().getX();
    const float top = where.getY() + m_box.getTopLeft().getY();
    const float right = left + m_box.getWidth();
    const float bottom = top + m_box.getHeight();
    int soonest = LOOKAHEAD + 1;
    for (const Hazard& hazard : m_hazards) {
        const mv::Vec2 corner = hazard.box.getTopLeft();
        const auto [xFrom, xTo] = meetingTimes(corner.getX(), corner.getX() + hazard.box.getWidth(),
                                               hazard.velocity.getX(), left, right);
        const auto [yFrom, yTo] = meetingTimes(corner.getY(), corner.getY() + hazard.box.getHeight(),
                                               hazard.velocity.getY(), top, bottom);
        // Hazards move once per frame: the first frame's move is the first chance to meet.
        const float from = std::max({xFrom, yFrom, 1.0f});
        const float to = std::min(xTo, yTo);
        // Moves happen in whole frames. A meeting from 2.3 to 3.5 counts as frame 3, while one
        // from 2.3 to 2.8 falls between two frames and is no hit.
        const float frame = std::ceil(from);
        if (frame <= to && frame < static_cast<float>(soonest))
            soonest = static_cast<int>(frame);
    }
    return soonest;
}

mv::Rect ChasingPlayer::safetyBox(const mv::Object* shark) const {
    mv::Rect box = shark->getBounds();
    const std::string size = shark->getType();
    const Points* points = firstOf<Points>();
    const int score = points ? points->getValue() : 0;
    // Growth happens on the spot, so the room for the next size is kept before the points are
    // reached.
    if (size == SMALL_SHARK && score >= MEDIUM_SHARK_POINTS - WARNING_POINTS)
        box = spriteBox(MEDIUM_SHARK + "-right", box);
    if (size == MEDIUM_SHARK && score >= LARGE_SHARK_POINTS - WARNING_POINTS)
        box = spriteBox(LARGE_SHARK + "-right", box);
    // The margin goes on both sides: a box at (-5, -1) of 10 by 3 becomes one at (-6, -2) of 12 by
    // 5.
    return mv::Rect(box.getTopLeft() + mv::Vec2(-MARGIN, -MARGIN), box.getWidth() + 2 * MARGIN,
                    box.getHeight() + 2 * MARGIN);
}
