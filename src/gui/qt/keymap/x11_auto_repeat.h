#pragma once
// A held key on X11: unless a client asks for detectable auto-repeat, the X server sends each
// repeat of a held key as a release and a press with the same time stamp, which reads as the key
// let go and pressed again. Asked once per connection, the server sends only the repeated
// presses, which the key hook drops.
namespace velmora::gui {

// True when the program's X connection now has detectable auto-repeat; false on another
// platform (Wayland, offscreen) or an X server without Xkb.
bool AskForDetectableAutoRepeat();

}  // namespace velmora::gui
