<?php
// DIGEST-MD5 is not offered by this form processor's SMTP client (it logs
// in with PLAIN, LOGIN or CRAM-MD5); the class says so rather than pretend.
class Auth_SASL_DigestMD5
{
    public function getResponse(string $user, string $password, string $challenge): string
    {
        throw new RuntimeException('The DIGEST-MD5 login method is not supported by this form processor');
    }
}
