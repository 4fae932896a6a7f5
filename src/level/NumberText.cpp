/*
 * Leaves padding and sign to the engine's number formatter.
 */
#include "level/NumberText.h"

#include "platform/text/NumberFormat.h"

std::string NumberText::TwoDigits(int value) { return engine::NumberFormat::Format(value, "00"); }
