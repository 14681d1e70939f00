/*
 * Holds tuning numbers with their defaults, loads them from an asset and then checks ranges and
 * divisors. Read takes each field by name, so a new field needs both a member with a default and a
 * line there. The checks come after all the fields are in, because some of them compare two
 * values.
 */
#pragma once
// The driving constants every car shares (asset "CarDrivingSettings"). The defaults are the
// values an asset that leaves a field out gets.
#include "game/core/util/RangedFloat.h"

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Assets.h"

namespace Korvella::Core {

struct CarDrivingSettings {
    float maxAutoDriveVariation = 1.3f;     // half-width of a computer car's look-ahead band
    float perlinSpeed = 0.1f;               // how fast the look-ahead wanders across the band
    float lookAheadCompensationAmount = 1;  // heading compensation of the look-ahead
    float breakAtStress = 0.35f;            // road stress above which auto-driving cars brake
    // Lower and upper end, in that order; Read checks the order of all three ranges in this
    // struct.
    RangedFloat droneSpeedMultiplier{0.1f, 0.6f};
    RangedFloat rivalExtraStartingSpeed{1.5f, 2};
    float steering = 30;                    // the player's steering rate (over speedLevel)
    float aiSteering = 15;
    float helperSteeringMultiplier = 4;     // a coasting player's angle turns to the road this fast
    float acceleration = 15;
    float grip = 1;
    float engineDrag = 0.1f;
    float drag = 1;
    float waterDrag = 4;
    float aiBreakingDrag = 0.7f;
    // CarController lets the steering angle stand this many degrees from the road's when the eased
    // road stress is 1 or more.
    float maxSteeringAngle = 45;
    // The same limit at stress 0; between the two it is blended, so stress 0.5 gives 67.5 degrees.
    float maxSteeringAngleStress = 90;
    float skidFrom = 0.5f;
    float skidTo = 0.75f;
    float nitroAccelerationMultiplier = 5;
    float maxSpeed = 12;
    float extraMaxSpeed = 15;
    float timeToMaxExtraSpeed = 20;
    engine::AnimationCurve extraSpeedCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float fudgeAmount = 0.5f;
    // By default each step from track to road to road edge lowers the speed value by 0.15; the
    // grips below fall in the same order, from tarmac's 1 to the edge's 0.3.
    float trackSpeed = 0.95f;
    float roadSpeed = 0.8f;
    float roadEdgeSpeed = 0.65f;
    float tarmacGrip = 1;
    float trackGrip = 0.6f;
    float roadGrip = 0.4f;
    float roadEdgeGrip = 0.3f;
    float driveAssist = 0.25f;
    float straightenUpAssist = 0.6f;
    float aiSpeedBonus = 2;
    float rubberBandingBonus = 5;
    RangedFloat rubberBandingGap{1.5f, 3.5f};
    float rubberBandingDistance = 5;
    float boostSpeed = 5;

    // The strings are the asset's field names, so renaming a member must leave its string as it
    // is, or existing assets fall back to the default.
    void Read(engine::AssetReader& r) {
        r.Optional("maxAutoDriveVariation", maxAutoDriveVariation);
        r.Optional("perlinSpeed", perlinSpeed);
        r.Optional("lookAheadCompensationAmount", lookAheadCompensationAmount);
        r.Optional("breakAtStress", breakAtStress);
        r.Optional("droneSpeedMultiplier", droneSpeedMultiplier);
        r.Optional("rivalExtraStartingSpeed", rivalExtraStartingSpeed);
        r.Optional("steering", steering);
        r.Optional("aiSteering", aiSteering);
        r.Optional("helperSteeringMultiplier", helperSteeringMultiplier);
        r.Optional("acceleration", acceleration);
        r.Optional("grip", grip);
        r.Optional("engineDrag", engineDrag);
        r.Optional("drag", drag);
        r.Optional("waterDrag", waterDrag);
        r.Optional("aiBreakingDrag", aiBreakingDrag);
        r.Optional("maxSteeringAngle", maxSteeringAngle);
        r.Optional("maxSteeringAngleStress", maxSteeringAngleStress);
        r.Optional("skidFrom", skidFrom);
        r.Optional("skidTo", skidTo);
        r.Optional("nitroAccelerationMultiplier", nitroAccelerationMultiplier);
        r.Optional("maxSpeed", maxSpeed);
        r.Optional("extraMaxSpeed", extraMaxSpeed);
        r.Optional("timeToMaxExtraSpeed", timeToMaxExtraSpeed);
        r.Optional("extraSpeedCurve", extraSpeedCurve);
        r.Optional("fudgeAmount", fudgeAmount);
        r.Optional("trackSpeed", trackSpeed);
        r.Optional("roadSpeed", roadSpeed);
        r.Optional("roadEdgeSpeed", roadEdgeSpeed);
        r.Optional("tarmacGrip", tarmacGrip);
        r.Optional("trackGrip", trackGrip);
        r.Optional("roadGrip", roadGrip);
        r.Optional("roadEdgeGrip", roadEdgeGrip);
        r.Optional("driveAssist", driveAssist);
        r.Optional("straightenUpAssist", straightenUpAssist);
        r.Optional("aiSpeedBonus", aiSpeedBonus);
        r.Optional("rubberBandingBonus", rubberBandingBonus);
        r.Optional("rubberBandingGap", rubberBandingGap);
        r.Optional("rubberBandingDistance", rubberBandingDistance);
        r.Optional("boostSpeed", boostSpeed);
        // These run on the final values, so a range that came from the defaults is checked as
        // well.
        droneSpeedMultiplier.RequireOrderedRange(r, "droneSpeedMultiplier");
        rivalExtraStartingSpeed.RequireOrderedRange(r, "rivalExtraStartingSpeed");
        rubberBandingGap.RequireOrderedRange(r, "rubberBandingGap");
        // These divide: the held-top-speed fraction and the speed effects' range.
        if (!(timeToMaxExtraSpeed > 0)) r.Fail("timeToMaxExtraSpeed", "must be above 0");
        // Written as "not above 0" so that NaN fails too, which a test for 0 or less would let
        // through.
        if (!(maxSpeed > 0)) r.Fail("maxSpeed", "must be above 0");
        // Zero is accepted here, unlike for the two values above.
        if (extraMaxSpeed < 0) r.Fail("extraMaxSpeed", "must not be negative");
        // An asset that sets only skidFrom, to 0.8, fails here, because skidTo is still 0.75.
        if (skidTo < skidFrom) r.Fail("skidTo", "must not be below skidFrom");
    }
};

} // namespace Korvella::Core
