// Slots keyed by screen name; a slot is filled once and never emptied before the program ends.
#include "screen_registry.h"

#include "screen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace shell {

ScreenRegistry::ScreenRegistry() = default;

ScreenRegistry::~ScreenRegistry()
{
    // Later screens go first, the start-up screen last.
    std::vector<Slot *> order;
    for (Slot &s : m_slots)
        order.push_back(&s);
    std::sort(order.begin(), order.end(),
        [](const Slot *a, const Slot *b) { return a->builtAs > b->builtAs; });
    for (Slot *s : order)
        s->screen.reset();
}

void ScreenRegistry::add(std::string_view name, Factory factory)
{
    if (slot(name))
        throw std::logic_error("screen registered twice: " + std::string(name));
    m_slots.push_back(Slot{name, factory, nullptr});
}

ScreenRegistry::Slot *ScreenRegistry::slot(std::string_view name)
{
    for (Slot &s : m_slots) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
}

const ScreenRegistry::Slot *ScreenRegistry::slot(std::string_view name) const
{
    return const_cast<ScreenRegistry *>(this)->slot(name);
}

bool ScreenRegistry::knows(std::string_view name) const
{
    return slot(name) != nullptr;
}

Screen &ScreenRegistry::get(std::string_view name)
{
    Slot *s = slot(name);
    if (!s)
        throw std::logic_error("no such screen: " + std::string(name));
    if (!s->screen) {
        s->screen = s->factory(*this);
        s->builtAs = ++m_built;
    }
    return *s->screen;
}

Screen *ScreenRegistry::built(std::string_view name) const
{
    const Slot *s = slot(name);
    return s ? s->screen.get() : nullptr;
}

std::vector<Screen *> ScreenRegistry::builtScreens() const
{
    std::vector<const Slot *> order;
    for (const Slot &s : m_slots) {
        if (s.screen)
            order.push_back(&s);
    }
    std::sort(order.begin(), order.end(),
        [](const Slot *a, const Slot *b) { return a->builtAs < b->builtAs; });
    std::vector<Screen *> screens;
    for (const Slot *s : order)
        screens.push_back(s->screen.get());
    return screens;
}

} // namespace shell
