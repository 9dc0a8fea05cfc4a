// The game window's photograph of two clear red dice standing on a dark mirror-like table, some
// faces printed with the maker's marks. The window shows only the top left 133 × 157 pixels, so
// the nearer die stands there.
#version 3.7;
#include "die.inc"

global_settings { assumed_gamma 1.0 max_trace_level 16 }

background { rgb <0.015, 0.015, 0.02> }

camera {
    location <1.2, 3.2, -11>
    look_at <1.8, -0.75, 0>
    angle 37
    right x * 279 / 269
}

light_source {
    <-7, 10, -8>, rgb 1.0
    area_light <4, 0, 0>, <0, 4, 0>, 6, 6 adaptive 1 circular orient
}
light_source {
    <4, 7, 12>, rgb 0.9
    area_light <4, 0, 0>, <0, 4, 0>, 5, 5 adaptive 1 circular orient
}
light_source { <9, 3, -10>, rgb 0.3 shadowless }

// A dim backdrop, lighter behind the dice, for their edges to stand out against.
plane {
    z, 25
    pigment {
        spherical
        color_map { [0.0 rgb 0.0] [0.6 rgb <0.06, 0.06, 0.07>] [1.0 rgb <0.16, 0.15, 0.16>] }
        scale 22 translate <2, 2, 25>
    }
    finish { ambient 0 diffuse 0 emission 1 }
}

// Black lacquer: a mirror that keeps a little of its own colour.
plane {
    y, -1
    pigment { rgb 0.01 }
    finish { ambient 0 diffuse 0.3 reflection { 0.25, 0.6 fresnel on } }
    interior { ior 1.5 }
}

#declare Clear_Red = texture {
    pigment { rgbf <1.0, 0.18, 0.14, 0.88> }
    finish { ambient 0 diffuse 0.12 specular 0.9 roughness 0.003 reflection { 0.04, 0.5 fresnel on } conserve_energy }
}
#declare Clear_Red_Interior = interior { ior 1.49 fade_distance 1.6 fade_power 1001 fade_color <0.9, 0.06, 0.05> }

#declare Print_White = texture {
    pigment { rgb <0.95, 0.94, 0.9> }
    finish { ambient 0 diffuse 0.8 specular 0.3 }
}

// Printed words, centred on the origin on the plane z = 0, standing a hair proud towards -z.
#macro Printed(Words, Height)
    #local Letters = text { ttf "cyrvetic.ttf" Words 0.01, 0 }
    #local Middle = (min_extent(Letters) + max_extent(Letters)) / 2;
    object { Letters translate -Middle * <1, 1, 0> translate -0.012 * z scale <Height, Height, 1> }
#end

// The nearer die: the maker's name under its single pip, a serial number on the two.
#declare Marked_Die = union {
    Die(Clear_Red, Clear_Red_Interior, Pip_White)
    union {
        object { Printed("ZAMBELO", 0.26) translate <0, -0.52, -1> }
        rotate -90 * x
        texture { Print_White }
    }
    union {
        object { Printed("No 0417", 0.2) rotate 45 * z translate <0.36, 0.36, -1> }
        texture { Print_White }
    }
}

object { Marked_Die rotate 90 * x rotate -33 * y translate <-0.35, 0, 0> }
object { Die(Clear_Red, Clear_Red_Interior, Pip_White) rotate 90 * z rotate 27 * y translate <3.1, 0, 2.3> }
