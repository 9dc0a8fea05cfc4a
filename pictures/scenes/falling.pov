// The game window's photograph of two glossy dice tumbling through the air on white. The window
// shows only its upper left part, so both dice lie in the top 197 rows and left 188 columns.
#version 3.7;
#include "die.inc"

global_settings { assumed_gamma 1.0 max_trace_level 8 }

background { rgb 1 }

// A bright studio, seen only in the dice's gloss: white above, a soft grey floor far below.
sphere {
    0, 60
    hollow no_image no_shadow
    texture {
        pigment {
            gradient y
            color_map { [0.0 rgb 0.45] [0.47 rgb 0.75] [0.53 rgb 1] [1.0 rgb 1] }
            scale 120 translate -60 * y
        }
        finish { ambient 1 diffuse 0 emission 0 }
    }
}

camera {
    location <0, 0, -16>
    look_at <0, 0, 0>
    angle 34
    right x * 285 / 242
}

light_source {
    <-9, 14, -12>, rgb 1.1
    area_light <5, 0, 0>, <0, 5, 0>, 9, 9 adaptive 1 circular orient
}
light_source { <8, -3, -14>, rgb 0.5 shadowless }

#declare Glossy_Red = texture {
    pigment { rgb <0.56, 0.008, 0.008> }
    finish {
        ambient 0.0 diffuse 0.7 specular 0.9 roughness 0.004
        reflection { 0.02, 0.14 fresnel on } conserve_energy
    }
}
#declare Glossy_Interior = interior { ior 1.5 }

object {
    Die(Glossy_Red, Glossy_Interior, Pip_White)
    rotate <38, 27, -21> translate <-2.5, 2.3, 0.5>
}
object {
    Die(Glossy_Red, Glossy_Interior, Pip_White)
    rotate <-31, 143, 57> translate <-0.35, -0.9, -1.5>
}
