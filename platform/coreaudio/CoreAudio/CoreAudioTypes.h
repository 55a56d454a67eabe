// Core types of the audio hardware stand-in: results, buffers, buffer lists, time stamps and stream
// formats, laid out as the code that calls the hardware layer expects them.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef int32_t OSStatus;
    typedef uint32_t UInt32;
    typedef int32_t SInt32;
    typedef uint64_t UInt64;
    typedef int64_t SInt64;
    typedef double Float64;
    typedef float Float32;
    typedef unsigned char Boolean;
    typedef UInt32 OSType;

    enum
    {
        noErr = 0
    };

    typedef struct AudioBuffer
    {
        UInt32 mNumberChannels;
        UInt32 mDataByteSize;
        void* mData;
    } AudioBuffer;

    // mBuffers holds mNumberBuffers entries; longer lists are allocated past the end.
    typedef struct AudioBufferList
    {
        UInt32 mNumberBuffers;
        AudioBuffer mBuffers[1];
    } AudioBufferList;

    typedef struct AudioValueRange
    {
        Float64 mMinimum;
        Float64 mMaximum;
    } AudioValueRange;

    // A look-up: the input (for instance a uid string) is translated into the output.
    typedef struct AudioValueTranslation
    {
        void* mInputData;
        UInt32 mInputDataSize;
        void* mOutputData;
        UInt32 mOutputDataSize;
    } AudioValueTranslation;

    enum
    {
        kAudioTimeStampSampleTimeValid = 1u << 0,
        kAudioTimeStampHostTimeValid = 1u << 1
    };

    typedef struct AudioTimeStamp
    {
        Float64 mSampleTime;
        UInt64 mHostTime;
        Float64 mRateScalar;
        UInt64 mWordClockTime;
        UInt32 mFlags;
        UInt32 mReserved;
    } AudioTimeStamp;

    enum
    {
        kAudioFormatLinearPCM = 0x6c70636d, // 'lpcm'
        kAudioFormatFlagIsFloat = 1u << 0,
        kAudioFormatFlagIsPacked = 1u << 3,
        kAudioFormatFlagIsNonInterleaved = 1u << 5
    };

    typedef struct AudioStreamBasicDescription
    {
        Float64 mSampleRate;
        UInt32 mFormatID;
        UInt32 mFormatFlags;
        UInt32 mBytesPerPacket;
        UInt32 mFramesPerPacket;
        UInt32 mBytesPerFrame;
        UInt32 mChannelsPerFrame;
        UInt32 mBitsPerChannel;
        UInt32 mReserved;
    } AudioStreamBasicDescription;

#ifdef __cplusplus
}
#endif
