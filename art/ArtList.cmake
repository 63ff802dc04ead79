# The embedded pictures: symbol in Art.h, file in this folder, format.
set(ART_ENTRIES
  form1Background form1_background.bmp Bitmap
  faceSmile face_smile.ico Icon
  pictureFolder picture_folder.ico Icon
  audioFolder audio_folder.ico Icon
  miscFolder misc_folder.ico Icon
  jokesBalloon jokes_balloon.ico Icon
  waveDriver wave_driver.ico Icon
  stopSign stop_sign.ico Icon
  form2Face form2_face.ico Icon
  form2RealAds form2_real_ads.bmp Bitmap
  form2Ads form2_ads.bmp Bitmap
  form2Boarderline form2_boarderline.bmp Bitmap
  form2Cliptoons form2_cliptoons.bmp Bitmap
  form2Misc form2_misc.bmp Bitmap
  form2Odd form2_odd.bmp Bitmap
  form2Snapshots form2_snapshots.bmp Bitmap
  form2Strips form2_strips.bmp Bitmap
  form3Face form3_face.ico Icon
  form3AtomicCafe form3_atomic_cafe.bmp Bitmap
  form3AnswerMachine form3_answer_machine.bmp Bitmap
  form3BuyMe form3_buy_me.bmp Bitmap
  form3Comercials form3_comercials.bmp Bitmap
  form3Misc form3_misc.bmp Bitmap
  form3Movies form3_movies.bmp Bitmap
  form3Music form3_music.bmp Bitmap
  form3Parodies form3_parodies.bmp Bitmap
  form3Phone form3_phone.bmp Bitmap
  form3Political form3_political.bmp Bitmap
  form3Twisted form3_twisted.bmp Bitmap
  form4Background form4_background.bmp Bitmap
)
