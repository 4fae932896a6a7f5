#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// `screenshot [--scene PATH] [--prefs PATH] [--seed N] [--script PATH] [--frames N] --out F.png
// [--size WxH]`: runs a scene as the simulator does (1/30 s a frame, driven by a script) for N
// frames and saves the picture of the last one as a PNG, drawn off screen in a hidden window.
// Exit 0 done, 1 the scene, the display or the file failed, 2 bad arguments or script.
int ScreenshotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
