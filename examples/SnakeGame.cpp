#include "SnakeGame.h"

#include <morvane/Morvane.h>

#include <cstdlib>
#include <deque>
#include <string>

namespace snake {

namespace {

// The walls' rows and columns; the score sits on row 1, above the top wall.
const int TOP = 2, BOTTOM = 47, LEFT = 0, RIGHT = 159;
const int STEPS_PER_MOVE = 3;  // one cell every three steps: ten cells a second
const mv::Vec2 START(80, 24);

// Everything here sits on whole cells. A box as large as its cells would touch the boxes of the
// cells beside it (boxes that share an edge touch), and the snake would crash into its own neck;
// a box 0.2 cell smaller than its cells touches only what shares one of them.
mv::Rect cellsBox(int columns, int rows) {
    return mv::Rect(mv::Vec2(-0.4f, -0.4f), static_cast<float>(columns) - 0.2f, static_cast<float>(rows) - 0.2f);
}

// A block of wall cells from (column, row), drawn a line at a time.
class Wall : public mv::Object {
public:
    Wall(int column, int row, int columns, int rows) : m_line(static_cast<std::size_t>(columns), '#'), m_rows(rows) {
        setType("wall");
        setPosition(mv::Vec2(static_cast<float>(column), static_cast<float>(row)));
        setBounds(cellsBox(columns, rows));
    }

    int draw() override {
        for (int y = 0; y < m_rows; ++y)
            mv::DisplayManager::getInstance().drawString(getPosition() + mv::Vec2(0, static_cast<float>(y)), m_line, mv::BLUE);
        return 0;
    }

private:
    std::string m_line;
    int m_rows;
};

// One cell showing a sprite: a piece of the snake's body, or the food.
class Piece : public mv::Object {
public:
    Piece(const std::string& sprite, mv::Vec2 position) {
        setType(sprite);
        setSprite(sprite);
        setBounds(cellsBox(1, 1));  // after setSprite, which gives the sprite's own box
        setPosition(position);
    }
};

// The head. It keeps its body, front to back, and moves it by carrying the tail to the neck.
class Snake : public mv::Object {
public:
    Snake() : m_food(new Piece("snake-food", START + mv::Vec2(20, 0))) {  // the first food straight ahead
        setType("snake");
        setSprite("snake-head");
        setBounds(cellsBox(1, 1));
        m_food->setCollisionMode(mv::PASSABLE);  // the snake goes through it: touching is what counts
        startAgain();
    }

    int handleEvent(const mv::Event* event) override {
        const std::string& type = event->getType();
        if (type == mv::STEP_EVENT_TYPE) {
            if (!m_crashed && ++m_steps % STEPS_PER_MOVE == 0)
                crawl();
        } else if (type == mv::KEYBOARD_EVENT_TYPE) {
            const auto* key = static_cast<const mv::EventKeyboard*>(event);
            if (key->getAction() == mv::KEY_PRESSED)
                press(key->getKey());
        } else if (type == mv::MOUSE_EVENT_TYPE) {
            const auto* mouse = static_cast<const mv::EventMouse*>(event);
            // A quarter turn to the snake's own left or right; the pointer is hidden, so where it
            // is does not matter.
            const mv::Vec2 left(m_direction.getY(), -m_direction.getX());  // y grows downward
            if (mouse->getAction() == mv::CLICKED)
                m_crashed ? startAgain() : turn(mouse->getButton() == mv::LEFT ? left : left * -1);
        } else if (type == mv::COLLISION_EVENT_TYPE) {
            touch(static_cast<const mv::EventCollision*>(event)->getHitObject());
        } else {
            return 0;
        }
        return 1;
    }

    int draw() override {
        mv::Object::draw();
        if (m_crashed)
            mv::DisplayManager::getInstance().drawString(mv::Vec2(60, 20), "Crashed! Space or a click plays again.", mv::WHITE);
        return 0;
    }

private:
    void startAgain() {
        for (Piece* segment : m_body)
            mv::WorldManager::getInstance().queueDeletion(segment);
        m_body.clear();
        m_growth = 3;
        m_direction = m_nextDirection = mv::Vec2(1, 0);
        m_crashed = false;
        setPosition(START);
        mv::EventView score("Score", 0);
        score.setDelta(false);
        mv::WorldManager::getInstance().broadcastEvent(&score);
    }

    void crawl() {
        m_direction = m_nextDirection;
        const mv::Vec2 from = getPosition();
        // Walls and segments are BLOCKING, like the head: they refuse the move, and the collision
        // they send ends the game.
        if (mv::WorldManager::getInstance().moveTo(this, from + m_direction) != 0)
            return;
        // The body follows: a new segment while the snake grows, else the tail carried to the neck.
        if (m_growth > 0) {
            --m_growth;
            m_body.push_front(new Piece("snake-body", from));
        } else if (!m_body.empty()) {
            m_body.push_front(m_body.back());
            m_body.pop_back();
            m_body.front()->setPosition(from);
        }
    }

    void touch(mv::Object* other) {
        if (other != m_food) {
            m_crashed = true;
            if (mv::Sound* crash = mv::ResourceManager::getInstance().getSound("snake-crash"))
                crash->play();
            return;
        }
        m_growth += 3;
        const mv::EventView point("Score", 1);
        mv::WorldManager::getInstance().broadcastEvent(&point);
        if (mv::Sound* eat = mv::ResourceManager::getInstance().getSound("snake-eat"))
            eat->play();
        placeFood();
    }

    void placeFood() {
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const mv::Vec2 cell(static_cast<float>(LEFT + 1 + std::rand() % (RIGHT - LEFT - 1)),
                                static_cast<float>(TOP + 1 + std::rand() % (BOTTOM - TOP - 1)));
            if (mv::WorldManager::getInstance().findCollisions(m_food, cell).getCount() == 0) {
                m_food->setPosition(cell);
                return;
            }
        }
    }

    void press(mv::Keyboard::Key key) {
        switch (key) {
            case mv::Keyboard::UPARROW: case mv::Keyboard::W: turn(mv::Vec2(0, -1)); break;
            case mv::Keyboard::DOWNARROW: case mv::Keyboard::S: turn(mv::Vec2(0, 1)); break;
            case mv::Keyboard::LEFTARROW: case mv::Keyboard::A: turn(mv::Vec2(-1, 0)); break;
            case mv::Keyboard::RIGHTARROW: case mv::Keyboard::D: turn(mv::Vec2(1, 0)); break;
            case mv::Keyboard::SPACE: if (m_crashed) startAgain(); break;
            case mv::Keyboard::Q: mv::GameManager::getInstance().setQuit(true); break;
            default: break;
        }
    }

    // Never straight back into the neck: checked against the last move, not the last key.
    void turn(mv::Vec2 direction) {
        if (direction + m_direction != mv::Vec2(0, 0))
            m_nextDirection = direction;
    }

    Piece* m_food;
    std::deque<Piece*> m_body;
    int m_growth = 0;
    int m_steps = 0;
    bool m_crashed = false;
    mv::Vec2 m_direction;
    mv::Vec2 m_nextDirection;
};

} // namespace

int loadAssets() {
    mv::ResourceManager& resources = mv::ResourceManager::getInstance();
    int failed = 0;  // 0 or -1 from each load; the log says what went wrong
    for (const std::string label : {"snake-head", "snake-body", "snake-food"})
        failed |= resources.loadSprite(label + "-spr.txt", label);
    failed |= resources.loadSound("snake-eat.wav", "snake-eat");
    failed |= resources.loadSound("snake-crash.wav", "snake-crash");
    return failed ? -1 : 0;
}

mv::ViewObject* createScene() {
    new Wall(LEFT, TOP, RIGHT - LEFT + 1, 1);
    new Wall(LEFT, BOTTOM, RIGHT - LEFT + 1, 1);
    new Wall(LEFT, TOP + 1, 1, BOTTOM - TOP - 1);
    new Wall(RIGHT, TOP + 1, 1, BOTTOM - TOP - 1);
    mv::ViewObject* score = new mv::ViewObject;  // answers the EventViews tagged "Score"
    score->setCaption("Score");
    score->setLocation(mv::TOP_LEFT);
    score->setColor(mv::YELLOW);
    new Snake;
    return score;
}

} // namespace snake
