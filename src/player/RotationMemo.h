#pragma once
#include <cstring>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// The last conversion each way between Euler angles and a rotation, kept with what it was worked
// out from. A view that holds still asks for the same conversion frame after frame; the same
// input bits give the same output bits, so the trigonometry runs only when the input moved.
class RotationMemo {
public:
    // Quaternion::Euler(angles).
    engine::Quaternion Euler(engine::Vector3 angles) {
        if (!rotationKnown_ || !SameBits(anglesIn_, angles)) {
            anglesIn_ = angles;
            rotationOut_ = engine::Quaternion::Euler(angles);
            rotationKnown_ = true;
        }
        return rotationOut_;
    }
    // rotation.eulerAngles().
    engine::Vector3 EulerAngles(engine::Quaternion rotation) {
        if (!anglesKnown_ || !SameBits(rotationIn_, rotation)) {
            rotationIn_ = rotation;
            anglesOut_ = rotation.eulerAngles();
            anglesKnown_ = true;
        }
        return anglesOut_;
    }

private:
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    engine::Vector3 anglesIn_;
    engine::Quaternion rotationOut_;
    engine::Quaternion rotationIn_;
    engine::Vector3 anglesOut_;
    bool rotationKnown_ = false;
    bool anglesKnown_ = false;
};
