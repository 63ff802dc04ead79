#pragma once
// The window artwork, embedded in the program. The bytes are the committed
// files of this folder, copied in at build time: the program reads no file of
// its own at run time.

#include <cstddef>

namespace discmenu::art {

enum class PictureFormat {
    Bitmap,  // uncompressed 24-bit device-independent bitmap (.bmp)
    Icon,    // icon resource with one or more images and masks (.ico)
};

struct Picture {
    const unsigned char* bytes;
    std::size_t size;
    PictureFormat format;
};

// Form1, the main menu.
extern const Picture form1Background;   // 97 x 366 bitmap
extern const Picture faceSmile;         // window icon of Form1 and Form4, 32 and 16
extern const Picture pictureFolder;     // Image3, 32 x 32, 256 colours
extern const Picture audioFolder;       // Image2, 32 x 32, 256 colours
extern const Picture miscFolder;        // Image4, 32 x 32, 256 colours
extern const Picture jokesBalloon;      // Image5, 32 and 16, 16 colours
extern const Picture waveDriver;        // Image6, 32 and 16, 16 colours
extern const Picture stopSign;          // Image1, 32 and 16, 16 colours

// Form2, the picture menu: 234 x 48 bitmaps.
extern const Picture form2Face;         // window icon, 32 x 32, 16 colours
extern const Picture form2RealAds;
extern const Picture form2Ads;
extern const Picture form2Boarderline;
extern const Picture form2Cliptoons;
extern const Picture form2Misc;
extern const Picture form2Odd;
extern const Picture form2Snapshots;
extern const Picture form2Strips;

// Form3, the audio menu: 175 x 50 bitmaps, Music and Twisted 181 x 47.
extern const Picture form3Face;         // window icon, 32 and 16, 16 colours
extern const Picture form3AtomicCafe;
extern const Picture form3AnswerMachine;
extern const Picture form3BuyMe;
extern const Picture form3Comercials;
extern const Picture form3Misc;
extern const Picture form3Movies;
extern const Picture form3Music;
extern const Picture form3Parodies;
extern const Picture form3Phone;
extern const Picture form3Political;
extern const Picture form3Twisted;

// Form4, the misc menu.
extern const Picture form4Background;   // 382 x 175 bitmap

}  // namespace discmenu::art
