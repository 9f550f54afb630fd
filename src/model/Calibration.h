// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orvanta::Calibration {

// The satellite's calibration sheet. Every constant is a double as the sheet
// writes it and every formula is evaluated in the sheet's order, so the
// values stay the same to the last bit whatever reads them.

inline constexpr double CdhFiveVolt(double b) {
    return b * 0.02589;
}

inline constexpr double CdhBatteryVoltage(double b) {
    return b * 0.26011;
}

// The power system's converter rails and the payload's buses share one scale.
inline constexpr double BusVoltage(double b) {
    return b * 0.064;
}

// The power-system current sensors: the three rails and both solar panels.
inline constexpr double PowerCurrent(double b) {
    return 1000 * (0.01625 * b - 0.01764);
}

inline constexpr double PanelVoltage(double b) {
    return b * 0.128;
}

// Battery thermistor, evaluated left to right with R² and R³ as products.
inline constexpr double BatteryTemperature(double r) {
    return 87.577443 - 0.0742229228 * r + 2.3235e-05 * (r * r) - 3.3826e-09 * (r * r * r);
}

// Board temperature sensors.
inline constexpr double BoardTemperature(double b) {
    return -239.5 + 0.2983 * b + 0.01392 * (b * b);
}

inline constexpr double BatteryVoltage(double b) {
    return b * 0.062745098;
}

inline constexpr double BatteryCurrent(double b) {
    return 1000 * (0.06 * b - 0.18);
}

inline constexpr double InmsCurrent(double b) {
    return 1000 * (0.0085 * b - 0.0073);
}

inline constexpr double InmsTemperature(double b) {
    return 1.844099 * b - 273.15;
}

// The attitude computer sends hundredths of a degree.
inline constexpr double CpuTemperature(double r) {
    return r * 0.01;
}

}  // namespace orvanta::Calibration
