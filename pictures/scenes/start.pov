// The start window's picture: two red dice on black, one low on the left, one higher on the right,
// clear of the lower right corner where the window's label lies.
#version 3.7;
#include "die.inc"

global_settings { assumed_gamma 1.0 max_trace_level 8 }

background { rgb 0 }

camera {
    location <0, 3.2, -14>
    look_at <0, 0.3, 0>
    angle 36
    right x * 400 / 292
}

light_source {
    <-8, 12, -10>, rgb 1.1
    area_light <4, 0, 0>, <0, 4, 0>, 9, 9 adaptive 1 circular orient
}
light_source { <7, 2, -14>, rgb 0.45 shadowless }

#declare Red_Plastic = texture {
    pigment { rgb <0.62, 0.03, 0.02> }
    finish { ambient 0.0 diffuse 0.75 specular 0.6 roughness 0.01 reflection { 0.06 } }
}

object { Die(Red_Plastic, interior {}, Pip_White) rotate 90 * z rotate 33 * y rotate <-16, 0, 7> translate <-2.7, -1.5, 0> }
object { Die(Red_Plastic, interior {}, Pip_White) rotate 180 * y rotate -90 * x rotate -24 * y rotate <-22, 0, -9> translate <1.9, 1.6, 1> }
