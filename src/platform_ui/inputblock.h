#pragma once

// Blocks the user's keyboard and mouse input to the whole program: while the
// block is set, an application-wide event filter swallows every key, mouse,
// wheel, touch and tablet event that comes from the user, the shortcuts they
// would trigger, and window-close requests from the window manager. Events the
// program sends itself pass.
namespace platform::input {

void block();
// Releases the block; nothing happens when none is set.
void release();
bool blocked();

} // namespace platform::input
